/*
 * Checks that components update in the order they were created while objects are destroyed and
 * made between frames or in the middle of one. Each case is a script of frames run on five
 * objects, A to E, and the updates of each frame are read back from the journal as a line of
 * letters.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

using engine_test::actions;
using engine_test::journal;
using engine_test::journal_of;
using engine_test::Probe;
using engine_test::TestWorld;

// One frame: objects destroyed before it, objects destroyed (and one made) by the
// update named in `during`, and the updates the frame then runs.
struct Frame {
    std::vector<std::string> destroy_before;
    // The journal name of an update, such as "C.update"; empty when nothing happens during the
    // frame.
    const char* during = "";
    std::vector<std::string> destroy_during = {};
    const char* create_during = "";
    const char* updates = "";  // "A C E"
};

struct OrderCase {
    const char* name;
    std::vector<Frame> frames;
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

std::string updates_of_the_frame() {
    std::string names;
    // Keeps the first character of each entry, so object names must be single letters.
    for (const std::string& entry : journal_of("update")) names += (names.empty() ? "" : " ") + entry.substr(0, 1);
    return names;
}

class UpdateOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(UpdateOrder, StaysCreationOrderAsComponentsGoAndCome) {
    TestWorld w;
    engine::World& world = w.world();
    for (const char* name : {"A", "B", "C", "D", "E"}) world.create_object(name).add_component<Probe>();
    world.run_frame();  // everything has started
    for (std::size_t i = 0; i < GetParam().frames.size(); ++i) {
        const Frame& f = GetParam().frames[i];
        for (const std::string& name : f.destroy_before) world.destroy(w.object(name));
        // The action of the frame before would otherwise run again and look up objects it has
        // already destroyed.
        actions().clear();
        if (*f.during)
            actions()[f.during] = [&f, &w](Probe& p) {
                for (const std::string& name : f.destroy_during) p.world().destroy(w.object(name));
                if (*f.create_during) p.world().create_object(f.create_during).add_component<Probe>();
            };
        // Drops what the destroys above may have written, leaving this frame's entries alone.
        journal().clear();
        world.run_frame();
        EXPECT_EQ(updates_of_the_frame(), f.updates) << "frame " << i + 1;
    }
}

// In slots_stay_right_after_the_gaps_close, E goes before the third frame and F is made during C's
// update, so only C runs; F has its first update one frame later, after C is gone too.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateOrder,
    ::testing::Values(OrderCase{"destroyed_between_frames", {{{"B", "D"}, "", {}, "", "A C E"}}},
                      OrderCase{"new_ones_go_last",
                                {{{"B"}, "C.update", {}, "F", "A C D E"}, {{}, "", {}, "", "A C D E F"}}},
                      OrderCase{"destroyed_in_the_walk_are_skipped_after_it",
                                {{{}, "C.update", {"B", "D"}, "", "A B C E"}, {{}, "", {}, "", "A C E"}}},
                      OrderCase{"slots_stay_right_after_the_gaps_close",
                                {{{"A", "B"}, "", {}, "", "C D E"},
                                 {{"D"}, "", {}, "", "C E"},
                                 {{"E"}, "C.update", {}, "F", "C"},
                                 {{"C"}, "", {}, "", "F"}}},
                      OrderCase{"everything_goes", {{{"A", "B", "C", "D", "E"}, "", {}, "", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
