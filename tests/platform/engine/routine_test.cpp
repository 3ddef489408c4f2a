/*
 * Checks when coroutines started on a component run, wait and end, counted in frames of a
 * TestWorld. The small routines at the top push the world's frame number into a list or note a
 * word in the shared journal; the tests run some frames and then compare these records whole. The
 * journal also drives the tests: an entry's text is a key into actions(), and the function stored
 * there runs when that entry is written, so a test can act inside a chosen update, timed call or
 * routine step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <ostream>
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
using Frames = std::vector<std::uint64_t>;

// One step a frame, for ever, noting the frame of each step.
engine::Routine record_frames(const engine::World& world, Frames& frames) {
    for (;;) {
        // Noted before the wait, so the first number is the frame in which the routine was
        // started. Both parameters are references kept by the suspended routine: the caller's list
        // must live as long as frames are run.
        frames.push_back(world.time().frame);
        co_await engine::next_frame();
    }
}

// In its second step, starts record_frames from inside that step.
engine::Routine start_recording_after_a_frame(Probe& probe, Frames& frames) {
    co_await engine::next_frame();
    // Runs in frame 1 when the outer routine was started in frame 0, so the recorder's first
    // number is 1.
    probe.start_routine(record_frames(probe.world(), frames));
}

engine::Routine wait_then_note(Probe& probe, float seconds) {
    probe.note("waiting");
    // The two notes stand on either side of the wait: "waiting" shows that the routine was
    // started, "waited" that the wait is over.
    co_await engine::wait_seconds(seconds);
    probe.note("waited");
}

// Faults in its step number `fault_step` (0: the step run at the start).
engine::Routine fault_in_step(Probe& probe, int fault_step) {
    for (int step = 0;; ++step) {
        probe.note("step");
        // The note comes before the fault, so the faulting step is counted too: with fault_step 2
        // the journal holds three "step" entries.
        if (step == fault_step) engine_test::use_empty_reference();
        co_await engine::next_frame();
    }
}

// Both ends are included: frames_from(3, 6) gives 3, 4, 5, 6. The subtraction is unsigned, so
// `last` must not be below `first`.
Frames frames_from(std::uint64_t first, std::uint64_t last) {
    Frames frames(last - first + 1);
    std::iota(frames.begin(), frames.end(), first);
    return frames;
}

TEST(Routines, StartRunsToTheFirstWaitAtOnce) {
    TestWorld w;
    Probe& probe = w.world().create_object("P").add_component<Probe>();
    w.world().start_routine(probe, wait_then_note(probe, 1.0f));
    // No frame has been run yet, so the note can only come from start_routine itself.
    EXPECT_EQ(journal_of("waiting"), Entries{"P.waiting"});
    EXPECT_EQ(w.world().running_routines(), 1u);
}

TEST(Routines, RefuseToStartOnAnInactiveObject) {
    TestWorld w;
    Probe& probe = w.world().create_object("P").add_component<Probe>();
    probe.game_object().set_active(false);
    // Calling wait_then_note only creates the coroutine. The empty journal below shows that its
    // body never began, not even up to the first wait.
    EXPECT_THROW(w.world().start_routine(probe, wait_then_note(probe, 1.0f)), engine::Fault);
    EXPECT_TRUE(journal_of("waiting").empty());
}

// Where a routine is started from: its next_frame wait ends in the next frame, never the same one.
struct StartCase {
    const char* from;
    const char* entry;  // P's journal entry whose action starts it; empty: between frames 2 and 3
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.from; }

class EachStartingPoint : public ::testing::TestWithParam<StartCase> {};

TEST_P(EachStartingPoint, NextFrameResumesOnceInEachLaterFrame) {
    const std::string entry = GetParam().entry;
    TestWorld w;
    Probe& probe = w.world().create_object("P").add_component<Probe>();
    Frames frames;
    // Captures the list by reference and is itself copied into the action below, so both ways of
    // starting fill the same `frames`.
    auto start = [&frames](Probe& p) { p.start_routine(record_frames(p.world(), frames)); };
    if (!entry.empty())
        actions()[entry] = [start](Probe& p) {
            // "P.update" is written in each frame, so without this check every update would start
            // one more recorder.
            if (p.world().time().frame == 3) start(p);
        };
    // Called in all three cases, so they differ only in who starts the routine. At 60 frames a
    // second, 0.05 s is three frames.
    w.world().invoke(probe, "Ping", 0.05f);  // fires in frame 3

    w.run_frames(2);
    if (entry.empty()) start(probe);
    w.run_frames(4);
    // Between frames the clock still shows frame 2, so that number is noted first and the waits
    // add 3 to 6. Started inside frame 3, the routine notes 3 at once and must next run in 4; a
    // second 3 would mean that it was resumed in the frame that started it.
    EXPECT_EQ(frames, entry.empty() ? frames_from(2, 6) : frames_from(3, 6));
}

INSTANTIATE_TEST_SUITE_P(Starts, EachStartingPoint,
                         ::testing::Values(StartCase{"between_frames", ""}, StartCase{"an_update", "P.update"},
                                           StartCase{"a_timed_call", "P.Ping"}),
                         [](const auto& info) { return std::string(info.param.from); });

TEST(Routines, StartedByARoutineStepResumeInTheNextFrame) {
    TestWorld w;
    Probe& probe = w.world().create_object("P").add_component<Probe>();
    Frames frames;
    w.world().start_routine(probe, start_recording_after_a_frame(probe, frames));
    w.run_frames(3);
    // The outer routine waits from frame 0 to frame 1 and starts the recorder there. A single 1 in
    // the list shows that the new routine was not resumed again in the pass that started it.
    EXPECT_EQ(frames, frames_from(1, 3));
}

class EachWait : public ::testing::TestWithParam<engine_test::DelayCase> {};

TEST_P(EachWait, EndsInTheFrameThatReachesItInGameTime) {
    const auto& c = GetParam();
    TestWorld w({}, engine_test::Store::InMemory, c.fps);
    w.world().set_time_scale(c.time_scale);
    Probe& probe = w.world().create_object("P").add_component<Probe>();
    std::vector<std::uint64_t> ended;
    // A list rather than one number, so a wait that ended twice would show as a second entry.
    actions()["P.waited"] = [&ended](Probe& p) { ended.push_back(p.world().time().frame); };

    w.world().start_routine(probe, wait_then_note(probe, c.delay));
    // Ten frames more than needed: a late or repeated end is then seen as a wrong list.
    w.run_frames(static_cast<int>(c.frame) + 10);
    EXPECT_EQ(ended, std::vector<std::uint64_t>{c.frame});
    EXPECT_EQ(w.world().running_routines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Delays, EachWait, ::testing::ValuesIn(engine_test::delay_cases));

TEST(Routines, WaitSecondsCountsGameTimeAndIsHeldByAZeroScale) {
    TestWorld w;
    Probe& probe = w.world().create_object("P").add_component<Probe>();
    w.world().start_routine(probe, wait_then_note(probe, 0.5f));
    // The wait has already begun when the scale drops to zero, so the 100 frames that follow must
    // add nothing to it.
    w.world().set_time_scale(0.0f);
    w.run_frames(100);
    w.world().set_time_scale(1.0f);
    // Half a second is 30 frames at 60 a second. After 29 the wait must still hold, and the single
    // frame below completes it.
    w.run_frames(29);
    EXPECT_TRUE(journal_of("waited").empty());
    w.run_frames(1);
    EXPECT_EQ(journal_of("waited"), Entries{"P.waited"});
    EXPECT_EQ(w.world().running_routines(), 0u);
}

// What happens to the routine's component after frame 2, and whether that ends the routine for good.
struct StopCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the case list capture nothing.
    // Each gets the object that carries the routine.
    void (*apply)(engine::GameObject& object);
    bool stops;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class EachStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(EachStop, EndsTheRoutineForGood) {
    const StopCase& c = GetParam();
    TestWorld w;
    engine::GameObject& parent = w.world().create_object("Parent");
    // Placed under a parent so that one case can deactivate the object from above without touching
    // its own flag.
    engine::GameObject& object = w.world().create_object("P", &parent);
    Probe& probe = object.add_component<Probe>();
    Frames frames;
    w.world().start_routine(probe, record_frames(w.world(), frames));
    w.run_frames(2);

    // Some cases destroy the object, which would leave the plain reference `object` dangling. The
    // Ref can be asked afterwards whether it still exists.
    const engine::Ref<engine::GameObject> kept(object);
    c.apply(object);
    w.run_frames(2);
    // Where the object survived, it and its parent are made active again, to show that a stopped
    // routine does not pick up where it left off. `parent` is used only in here, since unloading
    // the scene takes it away as well.
    if (engine::GameObject* still = kept.get()) {
        still->set_active(true);
        parent.set_active(true);
    }
    w.run_frames(2);

    // Frame 0 comes from the start and 1 and 2 from the first run. A routine that goes on adds two
    // frames from each of the two later runs, up to 6.
    EXPECT_EQ(frames, c.stops ? frames_from(0, 2) : frames_from(0, 6));
    EXPECT_EQ(w.world().running_routines(), c.stops ? 0u : 1u);
}

// Disabling the component is the one case that does not stop the routine: it keeps running while
// its component is disabled.
INSTANTIATE_TEST_SUITE_P(
    Stops, EachStop,
    ::testing::Values(StopCase{"deactivate_its_object", [](engine::GameObject& o) { o.set_active(false); }, true},
                      StopCase{"deactivate_a_parent", [](engine::GameObject& o) { o.parent()->set_active(false); },
                               true},
                      StopCase{"destroy_its_object", [](engine::GameObject& o) { o.world().destroy(o); }, true},
                      StopCase{"unload_its_scene", [](engine::GameObject& o) { o.world().load_scene("empty"); }, true},
                      StopCase{"disable_its_component",
                               [](engine::GameObject& o) { o.get_component<Probe>()->set_enabled(false); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

class EachFaultingStep : public ::testing::TestWithParam<int> {};

TEST_P(EachFaultingStep, FaultIsLoggedOnceAndEndsTheRoutine) {
    TestWorld w;
    Probe& probe = w.world().create_object("P").add_component<Probe>();
    // With parameter 0 the fault happens inside this call. It must be logged like a later one and
    // not thrown at the caller, or the test would end here.
    w.world().start_routine(probe, fault_in_step(probe, GetParam()));
    w.run_frames(5);

    const auto errors = w.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Probe.routine on \"P\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("empty reference to Probe"), std::string::npos) << errors[0];
    // Steps count from 0, so a fault in step 2 leaves three notes. A fourth would mean that the
    // routine was resumed after its fault.
    EXPECT_EQ(journal_of("step").size(), static_cast<std::size_t>(GetParam() + 1));
    EXPECT_EQ(w.world().running_routines(), 0u);
    EXPECT_EQ(journal_of("update").size(), 5u) << "the frames go on";
}

// The step run at the start, and a later one.
INSTANTIATE_TEST_SUITE_P(Steps, EachFaultingStep, ::testing::Values(0, 2));

}  // namespace
