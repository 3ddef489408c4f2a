/*
 * Checks that a component constructor that throws during a build leaves no object of the failed
 * scene or prefab behind. A case supplies the failing build and the updates that should still run
 * afterwards. The shared test body performs that build, then adds a fresh object, runs one frame
 * and destroys the object, and compares the journal with the expected hooks in order.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

using engine_test::Files;
using engine_test::journal;
using engine_test::Probe;
using engine_test::TestWorld;
using Entries = std::vector<std::string>;

// A component whose constructor throws, as one that runs out of memory would.
class Faulty : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Faulty>&) {}
    Faulty() { throw std::runtime_error("no wheels"); }
};

// In both broken files a Probe is built before the Faulty component is reached, so there is
// something to take back when the constructor throws. In the prefab the fault sits in a child,
// after its parent already has a component.
const Files garage = {
    {"scenes/garage.json", R"({"scene": "garage", "objects": [{"name": "Old", "components": [{"type": "Probe"}]}]})"},
    {"scenes/broken.json", R"({"scene": "broken", "objects": [
        {"name": "First", "components": [{"type": "Probe"}]},
        {"name": "Wreck", "components": [{"type": "Probe"}, {"type": "Faulty"}]}]})"},
    {"prefabs/wreck.json", R"({"name": "Wreck", "components": [{"type": "Probe"}],
        "children": [{"name": "Wheel", "components": [{"type": "Faulty"}]}]})"}};

// How the world meets the throwing constructor.
struct Failure {
    const char* name;
    // Performs the failing build and checks how that way of building reports it.
    void (*build)(TestWorld& w);
    Entries updates;  // in the frame after it
};

void PrintTo(const Failure& f, std::ostream* out) { *out << f.name; }

class ThrowingConstructor : public ::testing::TestWithParam<Failure> {};

TEST_P(ThrowingConstructor, LeavesNothingHalfBuiltAndEveryHookRunsNextFrame) {
    engine::TypeRegistry::global().add<Faulty>("Faulty");
    TestWorld w(garage);
    engine::World& world = w.world();
    world.load_scene("garage");
    // Kept outlives the scene loads, so its update is expected in all three cases.
    world.keep_across_loads(world.create_object("Kept"));
    w.object("Kept").add_component<Probe>();
    // Old and Kept get their start hooks behind them here, so only their updates can turn up in
    // the frame that is compared.
    world.run_frame();

    GetParam().build(w);
    // No single case builds all three names; the list joins those of the scene and the prefab.
    for (const char* name : {"First", "Wreck", "Wreck/Wheel"}) EXPECT_EQ(world.active_scene().find(name), nullptr);
    // Drops what the failed build and the unloading of the old scene wrote, so the comparison
    // starts at After.
    journal().clear();
    engine::GameObject& after = world.create_object("After");
    after.add_component<Probe>();
    world.run_frame();
    world.destroy(after);
    // After is made last, so its update follows those of the older objects. It is destroyed once
    // the frame is over, which puts its disable and destroy at the end.
    Entries expected{"After.create", "After.enable", "After.start"};
    expected.insert(expected.end(), GetParam().updates.begin(), GetParam().updates.end());
    expected.insert(expected.end(), {"After.update", "After.disable", "After.destroy"});
    EXPECT_EQ(journal(), expected);
}

INSTANTIATE_TEST_SUITE_P(Loads, ThrowingConstructor,
                         ::testing::Values(Failure{"load_scene",
                                                   [](TestWorld& w) {
                                                       EXPECT_THROW(w.world().load_scene("broken"), std::runtime_error);
                                                       // The garage scene is gone by the time the load
                                                       // fails, and Kept is not among the active scene's
                                                       // roots, so none remain.
                                                       EXPECT_EQ(w.world().active_scene().roots().size(), 0u);
                                                   },
                                                   {"Kept.update"}},
                                           Failure{"load_scene_async",
                                                   [](TestWorld& w) {
                                                       const auto load = w.world().load_scene_async("broken");
                                                       // The bound turns a load that never finishes into a
                                                       // failed check instead of an endless loop.
                                                       for (int i = 0; i < 60 && !load->done(); ++i)
                                                           w.world().run_frame();
                                                       EXPECT_TRUE(load->done());
                                                       // Here the exception doesn't reach the caller: the
                                                       // load ends as done and the fault goes to the error
                                                       // log. The assertion guards the read of the first
                                                       // entry.
                                                       ASSERT_EQ(w.errors().size(), 1u);
                                                       EXPECT_EQ(w.errors()[0],
                                                                 "fault in loading scene \"broken\": no wheels");
                                                   },
                                                   {"Kept.update"}},
                                           Failure{"instantiate",
                                                   [](TestWorld& w) {
                                                       EXPECT_THROW(w.world().instantiate(w.assets().prefab("wreck")),
                                                                    std::runtime_error);
                                                       // A failed instantiate leaves the current scene in
                                                       // place, which is why Old still updates in this
                                                       // case.
                                                       EXPECT_NE(w.world().active_scene().find("Old"), nullptr);
                                                   },
                                                   {"Old.update", "Kept.update"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
