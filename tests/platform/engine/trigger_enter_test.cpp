// Who hears that a body entered a trigger, and when a body counts as entering afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/physics.h"
#include "support/test_world.h"

namespace {

using engine_test::journal;
using engine_test::TestWorld;

// A 2 m trigger box with two probes, and a floating 1 m car already inside it.
const engine_test::Files kGate = {{"scenes/gate.json", R"({"scene": "gate", "objects": [
    {"name": "Gate", "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}},
        {"type": "Probe"}, {"type": "Probe", "fields": {"label": "Gate2"}}]},
    {"name": "Car", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"useGravity": false}}]}]})"}};

long entries(const char* line) { return std::count(journal().begin(), journal().end(), line); }

TEST(TriggerEnter, ReachesOnlyTheEnabledComponentsOfTheTrigger) {
    TestWorld w{kGate};
    w.world().load_scene("gate");
    w.object("Gate").components()[2]->set_enabled(false);
    w.run_frames(2);
    EXPECT_EQ(entries("Gate.enter Car"), 1);
    EXPECT_EQ(entries("Gate2.enter Car"), 0);
}

TEST(TriggerEnter, ACarSwitchedOffAndOnWithinAFrameEntersAgain) {
    TestWorld w{kGate};
    w.world().load_scene("gate");
    w.run_frames(2);
    EXPECT_EQ(entries("Gate.enter Car"), 1);
    w.object("Car").set_active(false);
    w.object("Car").set_active(true);
    w.run_frames(2);
    EXPECT_EQ(entries("Gate.enter Car"), 2) << "a body switched on inside a trigger has just arrived there";
}

}  // namespace
