/*
 * Schedules named operations on probe components, runs frames, and checks from the journal or from
 * recorded frame numbers when they fired. Delays count in game time, so the frame rate and the
 * time scale both decide the frame a call lands in. A call belongs to its component: disabling the
 * component does not stop it, destroying the component or unloading its scene does. An empty
 * journal proves something only once enough frames have run to pass the due time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "delay_cases.h"
#include "support/test_world.h"

namespace {

using engine_test::actions;
using engine_test::journal;
using engine_test::journal_of;
using engine_test::Probe;
using engine_test::TestWorld;
using Entries = std::vector<std::string>;

Probe& add_probe(engine::World& world, const std::string& name) {
    return world.create_object(name).add_component<Probe>();
}

class EachDelay : public ::testing::TestWithParam<engine_test::DelayCase> {};

TEST_P(EachDelay, FiresInTheFrameThatReachesItInGameTime) {
    const auto& c = GetParam();
    TestWorld w({}, engine_test::Store::InMemory, c.fps);
    w.world().set_time_scale(c.time_scale);
    Probe& probe = add_probe(w.world(), "P");
    std::vector<std::uint64_t> fired;
    actions()["P.Ping"] = [&fired](Probe& p) { fired.push_back(p.world().time().frame); };

    w.world().invoke(probe, "Ping", c.delay);
    // Ten frames beyond the expected one, so that a late or repeated call would show up in the
    // list.
    w.run_frames(static_cast<int>(c.frame) + 10);
    EXPECT_EQ(fired, std::vector<std::uint64_t>{c.frame});
    EXPECT_EQ(w.world().pending_timed_calls(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Delays, EachDelay, ::testing::ValuesIn(engine_test::delay_cases));

TEST(TimedCalls, HeldWhileTheTimeScaleIsZero) {
    TestWorld w;
    Probe& probe = add_probe(w.world(), "P");
    w.world().invoke(probe, "Ping", 0.1f);
    // The scale drops to zero after the call is scheduled, so 600 frames add nothing to its 0.1 s.
    // Once the scale is back at 1 the whole delay is still to run: five frames are too few and the
    // sixth reaches it.
    w.world().set_time_scale(0.0f);
    w.run_frames(600);
    EXPECT_TRUE(journal_of("Ping").empty());

    w.world().set_time_scale(1.0f);
    w.run_frames(5);
    EXPECT_TRUE(journal_of("Ping").empty());
    w.run_frames(1);
    EXPECT_EQ(journal_of("Ping"), Entries{"P.Ping"});
}

TEST(TimedCalls, FireOnAnInactiveObjectAndADisabledComponent) {
    TestWorld w;
    Probe& on_inactive = add_probe(w.world(), "Inactive");
    Probe& disabled = add_probe(w.world(), "Disabled");
    w.world().invoke(on_inactive, "Ping", 0.1f);
    w.world().invoke(disabled, "Ping", 0.1f);
    on_inactive.game_object().set_active(false);
    disabled.set_enabled(false);

    w.run_frames(10);
    EXPECT_EQ(journal_of("Ping"), (Entries{"Inactive.Ping", "Disabled.Ping"}));
}

TEST(TimedCalls, DroppedWithTheirComponentEvenWhenItsHandleIsReused) {
    TestWorld w;
    Probe& doomed = add_probe(w.world(), "Doomed");
    // Copied before the object goes, since the reference to the component must not be used
    // afterwards.
    const engine::Handle stale = doomed.handle();
    w.world().invoke(doomed, "Ping", 0.1f);
    w.world().destroy(doomed.game_object());
    w.run_frames(1);
    // A precondition: unless a new occupant takes the slot, the test could not tell a call matched
    // by slot index alone from one matched to the dropped component.
    ASSERT_TRUE(w.reuse_handle_slot(stale.index));

    w.run_frames(10);
    EXPECT_TRUE(journal_of("Ping").empty());
    EXPECT_TRUE(w.errors().empty());
}

TEST(TimedCalls, SameTimeCallsRunInSchedulingOrder) {
    TestWorld w;
    Probe* probes[] = {&add_probe(w.world(), "A"), &add_probe(w.world(), "B"), &add_probe(w.world(), "C")};
    Entries expected = {"C.Ping"};  // the earlier one, scheduled last, goes first
    // The 24 calls share one due time and interleave three probes, so an ordering that is not
    // stable for equal times would scramble the expected list.
    for (const char letter : std::string("CABBACBCAACBBCABACCBAABC")) {
        w.world().invoke(*probes[letter - 'A'], "Ping", 0.5f);
        expected.push_back(std::string(1, letter) + ".Ping");
    }
    w.world().invoke(*probes[2], "Ping", 0.25f);

    w.run_frames(40);
    EXPECT_EQ(journal_of("Ping"), expected);
}

TEST(TimedCalls, CallScheduledByAFiringCallWaitsForTheNextFrame) {
    TestWorld w;
    Probe& probe = add_probe(w.world(), "P");
    std::vector<std::uint64_t> fired;
    actions()["P.Ping"] = [&fired](Probe& p) {
        fired.push_back(p.world().time().frame);
        // The third firing schedules nothing, which ends the chain. Were a zero delay served in
        // the same frame, the list would read 1, 1, 1.
        if (fired.size() < 3) p.invoke("Ping", 0.0f);
    };
    w.world().invoke(probe, "Ping", 0.0f);
    w.run_frames(5);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST(TimedCalls, ThoseOfAnUnloadedSceneAreForgottenAtTheNextLoad) {
    TestWorld w;
    w.world().load_scene("empty");
    Probe& kept = add_probe(w.world(), "Kept");
    w.world().keep_across_loads(kept.game_object());
    Probe& leaving = add_probe(w.world(), "Leaving");
    w.world().invoke(kept, "Ping", 600.0f);
    w.world().invoke(leaving, "Ping", 600.0f);
    ASSERT_EQ(w.world().pending_timed_calls(), 2u);

    // No frame runs between scheduling and loading, and 600 s is far off, so the count can fall
    // from 2 to 1 only through the load.
    w.world().load_scene("empty");
    EXPECT_EQ(w.world().pending_timed_calls(), 1u) << "the kept object's call stays";
}

class EachUncallableName : public ::testing::TestWithParam<const char*> {};

TEST_P(EachUncallableName, IsRefusedWithAFaultInTheCaller) {
    TestWorld w;
    actions()["P.start"] = [](Probe& p) { p.invoke(GetParam(), 0.1f); };
    add_probe(w.world(), "P");
    w.run_frames(10);

    const auto errors = w.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Probe.on_start"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam()), std::string::npos) << errors[0];
    EXPECT_EQ(w.world().pending_timed_calls(), 0u);
    EXPECT_EQ(journal_of("update").size(), 10u) << "the frames go on";
}

// An unknown name, and one whose operation needs a value.
INSTANTIATE_TEST_SUITE_P(Names, EachUncallableName, ::testing::Values("Jump", "Take"));

}  // namespace
