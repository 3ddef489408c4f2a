/*
 * Checks what a frame runs, in which order, and what happens when a callback fails. Probes, event
 * sources, routers and listeners write to one shared journal, and the tests queue work between
 * frames, run a frame and compare the entries. Other tests cover physics agents removed during a
 * pass, services that belong to one world, and listeners told of frame ends and checkpoints. The
 * journal is global, so tests clear it just before the part they compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/physics.h"
#include "support/test_world.h"

namespace {

using engine_test::actions;
using engine_test::Files;
using engine_test::journal;
using engine_test::Probe;
using engine_test::Store;
using engine_test::TestWorld;
using Entries = std::vector<std::string>;

class JournalEvents : public engine::EventSource {
public:
    void deliver_events() override { journal().push_back("events"); }
};

// Sees the snapshot of the frame it is called in.
class JournalRouter : public engine::InputRouter {
public:
    // The key is pressed before the frame, so the longer entry proves that the frame's input was
    // already taken when the router is called.
    void route(const engine::Input& frame) override {
        journal().push_back(frame.key_held(engine::Key::Enter) ? "input: enter held" : "input");
    }
};

// Started between two frames, the routine resumes in the very next one. It holds the probe by
// reference, so the probe must live until then.
engine::Routine note_after_a_frame(Probe& probe) {
    co_await engine::next_frame();
    probe.note("routine");
}

// Car has no components and so writes no entries of its own; it only serves as the body that
// enters the gate.
const Files street = {
    {"scenes/street.json", R"({"scene": "street", "objects": [
        {"name": "Gate", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "Probe"}]},
        {"name": "Car"},
        {"name": "Driver", "components": [{"type": "Probe"}]}]})"},
    {"scenes/next.json", R"({"scene": "next", "objects": [{"name": "Next", "components": [{"type": "Probe"}]}]})"}};

TEST(Frame, RunsEachStepInTheDocumentedOrder) {
    // Declared before the world, so that the source and the router outlive it.
    JournalEvents events;
    JournalRouter router;
    TestWorld w(street, Store::OnDisk);
    engine::World& world = w.world();
    world.load_scene("street");
    const auto load = world.load_scene_async("next");
    // Holds the load at 0.9 until the other work is queued. Once allowed, the change of scene
    // falls in the one frame that is compared.
    load->allow_scene_activation = false;
    for (int i = 0; i < 100 && load->progress() < 0.9f; ++i) world.run_frame();
    ASSERT_FLOAT_EQ(load->progress(), 0.9f);

    Probe& driver = w.probe("Driver");
    world.physics().queue_trigger_enter(*w.object("Gate").get_component<engine::BoxCollider>(), w.object("Car"));
    // A delay of zero is due in the next frame, not at once.
    world.invoke(driver, "Ping", 0.0f);
    world.start_routine(driver, note_after_a_frame(driver));
    load->allow_scene_activation = true;
    world.add_event_source(events);
    world.set_input_router(&router);
    world.input().press_key(engine::Key::Enter);
    // An action runs when the journal entry of that name is noted. These two write a preference
    // early and late in the frame.
    actions()["Driver.update"] = [](Probe& p) { p.world().prefs().set_int("written in an update", 1); };
    // This write comes after the scene change, so it reaches the disk in the same frame only if
    // the commit comes later still.
    actions()["Next.create"] = [](Probe& p) { p.world().prefs().set_int("written by a load", 1); };
    journal().clear();

    world.run_frame();
    // Events and input come first, then the trigger, updates, timed calls and routines. The scene
    // changes last: the old objects are disabled and destroyed before Next is created. Next starts
    // in this frame but gets no update yet.
    EXPECT_EQ(journal(), (Entries{"events", "input: enter held", "Gate.enter Car", "Gate.update", "Driver.update",
                                  "Driver.Ping", "Driver.routine", "Gate.disable", "Gate.destroy", "Driver.disable",
                                  "Driver.destroy", "Next.create", "Next.enable", "Next.start"}));
    EXPECT_TRUE(load->done());

    // Read back through a second store on the same file: only committed writes are there.
    const auto on_disk = prefs::PrefStore::open(w.store_file());
    EXPECT_EQ(on_disk->get_int("written in an update"), 1);
    EXPECT_EQ(on_disk->get_int("written by a load"), 1);
    world.remove_event_source(events);
    world.set_input_router(nullptr);
}

// The failure boundary, hook by hook: Bad faults, Good is the callback after it.
struct FaultCase {
    const char* entry;      // Bad's journal entry whose action faults
    const char* operation;  // as the error line names it
    void (*fault)();
    const char* message;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.operation; }

class EachHook : public ::testing::TestWithParam<FaultCase> {};

// A probe's hooks of the physics steps.
class StepProbe : public engine::PhysicsAgent {
public:
    // Noting through the probe lets an action filed for that probe fault inside the physics hook.
    // The probe must outlive this object.
    explicit StepProbe(Probe& probe) : probe_(probe) {}
    void before_physics_step(float) override { probe_.note("before_physics_step"); }
    void after_physics_step(float) override { probe_.note("after_physics_step"); }

private:
    Probe& probe_;
};

// An agent whose step may first take another agent (or itself) off the physics.
class RemovingAgent : public StepProbe {
public:
    RemovingAgent(Probe& probe, engine::Physics& physics) : StepProbe(probe), physics_(physics) {}
    // Taken off at this agent's next step, once; null means that nobody is.
    RemovingAgent* removes = nullptr;
    void before_physics_step(float step) override {
        StepProbe::before_physics_step(step);
        // The exchange clears the pointer before the removal, so a later step doesn't remove the
        // same agent again, and nothing of this object is needed once it has taken itself off.
        if (removes) physics_.remove_agent(*std::exchange(removes, nullptr));
    }

private:
    engine::Physics& physics_;
};

TEST(PhysicsAgents, OneRemovedDuringAPassLetsEveryOtherRunAndAnAgentAddedTwiceRunsOnce) {
    TestWorld w(Files{{"scenes/three.json", R"({"scene": "three", "objects": [
        {"name": "A", "components": [{"type": "Probe"}]}, {"name": "B", "components": [{"type": "Probe"}]},
        {"name": "C", "components": [{"type": "Probe"}]}]})"}});
    engine::World& world = w.world();
    world.load_scene("three");
    engine::Physics& physics = world.physics();
    RemovingAgent a(w.probe("A"), physics), b(w.probe("B"), physics), c(w.probe("C"), physics);
    // B is added a second time at the end, yet must run once per pass and keep its first place.
    for (auto [agent, name] : {std::pair{&a, "A"}, {&b, "B"}, {&c, "C"}, {&b, "B"}})
        physics.add_agent(*agent, w.probe(name));
    // Runs one frame, which holds one physics step here, and keeps only the step entries, since
    // the probes note their updates in the same journal.
    const auto steps_of_frame = [&] {
        journal().clear();
        world.run_frame();
        Entries steps;
        std::ranges::copy_if(journal(), std::back_inserter(steps),
                             [](const std::string& e) { return e.ends_with(".before_physics_step"); });
        return steps;
    };

    // A still notes its own step before it goes, and B, next in line, must not be skipped when the
    // list shrinks.
    a.removes = &a;
    EXPECT_EQ(steps_of_frame(), (Entries{"A.before_physics_step", "B.before_physics_step", "C.before_physics_step"}));
    b.removes = &c;  // C is still due in this pass: it is left out of it
    EXPECT_EQ(steps_of_frame(), (Entries{"B.before_physics_step"}));
    // An agent added again goes to the end, so A now runs after B.
    physics.add_agent(a, w.probe("A"));
    EXPECT_EQ(steps_of_frame(), (Entries{"B.before_physics_step", "A.before_physics_step"}));
    // The agents are destroyed before the world because they were declared after it, so those
    // still filed must be taken off first. C is off already.
    physics.remove_agent(a);
    physics.remove_agent(b);
}

TEST_P(EachHook, FaultIsLoggedOnceAndTheNextCallbackRuns) {
    const FaultCase& c = GetParam();
    TestWorld w(Files{{"scenes/pair.json", R"({"scene": "pair", "objects": [
        {"name": "Bad", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "Probe"}]},
        {"name": "Good", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "Probe"}]},
        {"name": "Car"}]})"}});
    // Filed before the scene loads, because the create hook already runs during the load.
    actions()[std::string("Bad.") + c.entry] = [&c](Probe&) { c.fault(); };
    engine::World& world = w.world();

    world.load_scene("pair");
    StepProbe bad_steps(w.probe("Bad")), good_steps(w.probe("Good"));
    // Bad is queued ahead of Good for the timed call and the trigger, as it is for the agents
    // below, so Good's callback is always the one that follows the fault.
    for (const char* name : {"Bad", "Good"}) {
        world.invoke(w.probe(name), "Ping", 0.0f);
        world.physics().queue_trigger_enter(*w.object(name).get_component<engine::BoxCollider>(), w.object("Car"));
    }
    world.physics().add_agent(bad_steps, w.probe("Bad"));
    world.physics().add_agent(good_steps, w.probe("Good"));
    world.run_frame();
    world.physics().remove_agent(bad_steps);
    world.physics().remove_agent(good_steps);
    // Leaving the scene runs the disable and destroy hooks, which the last two cases need.
    world.load_scene("empty");

    const auto errors = w.errors();
    // Exactly one line: the fault is neither lost nor logged twice, and it sets off no further
    // errors.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("Probe.") + c.operation), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"Bad\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];

    const Entries& entries = journal();
    // Bad's entry is written before its action faults, so it is in the journal too. If it were
    // missing, the search would give the end and the comparison below would fail.
    const auto bad = std::find(entries.begin(), entries.end(), std::string("Bad.") + c.entry);
    const auto good = std::find(entries.begin(), entries.end(), std::string("Good.") + c.entry);
    ASSERT_NE(good, entries.end());
    EXPECT_LT(bad, good);
}

const char* const kEmpty = "empty reference to Probe";
// A list of 3 ends at index 2, so 3 is the first index past it.
const char* const kPastEnd = "index 3 out of range for a list of 3";

INSTANTIATE_TEST_SUITE_P(
    Faults, EachHook,
    ::testing::Values(FaultCase{"create", "on_create", engine_test::use_empty_reference, kEmpty},
                      FaultCase{"enable", "on_enable", engine_test::index_past_the_end, kPastEnd},
                      FaultCase{"start", "on_start", engine_test::use_empty_reference, kEmpty},
                      FaultCase{"update", "on_update", engine_test::index_past_the_end, kPastEnd},
                      FaultCase{"Ping", "Ping", engine_test::use_empty_reference, kEmpty},
                      FaultCase{"before_physics_step", "before_physics_step", engine_test::use_empty_reference, kEmpty},
                      FaultCase{"after_physics_step", "after_physics_step", engine_test::index_past_the_end, kPastEnd},
                      FaultCase{"enter Car", "on_trigger_enter", engine_test::index_past_the_end, kPastEnd},
                      FaultCase{"disable", "on_disable", engine_test::use_empty_reference, kEmpty},
                      FaultCase{"destroy", "on_destroy", engine_test::index_past_the_end, kPastEnd}),
    [](const auto& info) { return std::string(info.param.operation); });

}  // namespace

namespace {

// A plain type that knows nothing of the engine; the world makes it when it is first asked for.
struct Counter {
    int value = 0;
};

}  // namespace

TEST(WorldServices, OneInstancePerWorldFreshForEachGame) {
    // Kept outside the block because the counter's value is read after its world has ended.
    int first_value = 0;
    {
        TestWorld game;
        Counter& counter = game.world().service<Counter>();
        counter.value = 7;
        EXPECT_EQ(&counter, &game.world().service<Counter>());
        first_value = game.world().service<Counter>().value;
    }
    TestWorld next_game;
    EXPECT_EQ(first_value, 7);
    // Zero and not 7: the second world made its own counter.
    EXPECT_EQ(next_game.world().service<Counter>().value, 0);
}

namespace {

class JournalFrameEnds : public engine::FrameEndListener {
public:
    explicit JournalFrameEnds(std::string name) : name_(std::move(name)) {}
    void frame_ended(engine::FrameEnd moment) override {
        // Noted before the fault, so a listener that throws still shows that it was called.
        journal().push_back(name_ + (moment == engine::FrameEnd::Frame ? ".frame" : ".checkpoint"));
        if (fault) throw std::runtime_error("disk gone");
    }
    bool fault = false;

private:
    std::string name_;
};

TEST(FrameEnd, ListenersRunInOrderAtEachFrameEndAndAtCheckpoints) {
    // Both outlive the world, which calls Audio once more while it ends.
    JournalFrameEnds window("Window"), audio("Audio");
    // Held by pointer so that the test can end the world itself and look at the journal
    // afterwards.
    auto w = std::make_unique<TestWorld>(street);
    engine::World& world = w->world();
    world.load_scene("street");
    world.add_frame_end_listener(window);
    world.add_frame_end_listener(audio);
    journal().clear();

    world.run_frame();
    world.checkpoint();
    world.load_scene("next");  // a checkpoint before the old scene goes
    // The two checkpoint pairs are the direct call and the one made by load_scene, which comes
    // before Gate is disabled.
    EXPECT_EQ(journal(),
              (Entries{"Gate.update", "Driver.update", "Window.frame", "Audio.frame", "Window.checkpoint",
                       "Audio.checkpoint", "Window.checkpoint", "Audio.checkpoint", "Gate.disable", "Gate.destroy",
                       "Driver.disable", "Driver.destroy", "Next.create", "Next.enable", "Next.start"}));

    journal().clear();
    // A gate that returns true holds the frame back; the empty function set below lifts it again.
    world.set_frame_gate([] { return true; });
    world.run_frame();
    EXPECT_TRUE(journal().empty()) << "no frame, no frame end";
    world.set_frame_gate({});

    window.fault = true;
    world.run_frame();
    // Window throws and Audio is still called after it.
    EXPECT_EQ(journal(), (Entries{"Next.update", "Window.frame", "Audio.frame"}));
    ASSERT_EQ(w->errors().size(), 1u);
    EXPECT_EQ(w->errors()[0], "fault in frame end: disk gone");
    window.fault = false;

    world.remove_frame_end_listener(window);
    journal().clear();
    w.reset();
    // The objects go first and the checkpoint follows, so what they do in their last hooks comes
    // before it. Window was removed and hears nothing.
    EXPECT_EQ(journal(), (Entries{"Next.disable", "Next.destroy", "Audio.checkpoint"}))
        << "the world's last checkpoint";
}

}  // namespace
