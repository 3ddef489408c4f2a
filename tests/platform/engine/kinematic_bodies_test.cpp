// Kinematic bodies (traffic) against dynamic ones: they push what they drive into, pass
// through one another, and pass through everything while out of collisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/physics.h"
#include "support/test_world.h"

namespace {

using engine_test::Files;
using engine_test::TestWorld;

// A floating crate at the origin, a pusher 3 m to its left, and a stack of three kinematic
// boxes in one place, 20 m off.
const Files yard = {{"scenes/yard.json", R"({"scene": "yard", "objects": [
    {"name": "Crate", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"useGravity": false}}]},
    {"name": "Pusher", "position": [-3, 0, 0], "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
    {"name": "Stack0", "position": [20, 0, 0], "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
    {"name": "Stack1", "position": [20, 0.2, 0], "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
    {"name": "Stack2", "position": [20.3, 0, 0], "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"isKinematic": true}}]}]})"}};

class Yard : public ::testing::Test {
protected:
    Yard() { w.world().load_scene("yard"); }
    engine::GameObject& pusher() { return w.object("Pusher"); }
    float crate_x() { return w.object("Crate").transform().position.x; }
    // Whether the two objects touched in the last step.
    bool touching(const char* a, const char* b) {
        const engine::Handle ha = w.object(a).handle(), hb = w.object(b).handle();
        const auto& contacts = w.world().physics().contacts();
        return std::any_of(contacts.begin(), contacts.end(), [&](const engine::Physics::Contact& c) {
            return (c.a == ha && c.b == hb) || (c.a == hb && c.b == ha);
        });
    }
    // Moves the pusher 5 cm to the right a frame (3 m/s), for `frames` frames; whether it
    // touched the crate in any of them.
    bool push(int frames) {
        bool touched = false;
        for (int f = 0; f < frames; ++f) {
            pusher().transform().position.x += 0.05f;
            w.run_frames(1);
            touched = touched || touching("Pusher", "Crate");
        }
        return touched;
    }
    void set_collision(engine::Collision collision) {
        w.world().physics().set_collision(*pusher().get_component<engine::Rigidbody>(), collision);
    }

    TestWorld w{yard};
};

TEST_F(Yard, AKinematicBodyPushesADynamicOneAndPassesThroughKinematicOnes) {
    EXPECT_FALSE(push(30));
    EXPECT_EQ(crate_x(), 0.0f) << "half a metre short of it";
    bool touched = false;
    for (int f = 0; f < 30; ++f) {
        touched = push(1) || touched;
        for (const char* a : {"Stack0", "Stack1"})
            for (const char* b : {"Stack1", "Stack2"})
                if (std::string(a) != b) {
                    EXPECT_FALSE(touching(a, b)) << a << " and " << b;
                }
    }
    EXPECT_TRUE(touched);
    EXPECT_GT(crate_x(), 1.0f) << "pushed ahead of the pusher, which stands at 0";
}

TEST_F(Yard, OutOfCollisionsItPassesThroughAndBackInItMeetsAgain) {
    w.run_frames(1);
    set_collision(engine::Collision::Off);
    EXPECT_FALSE(push(60));  // into the crate
    EXPECT_EQ(crate_x(), 0.0f);

    set_collision(engine::Collision::On);
    w.run_frames(10);
    EXPECT_GT(std::abs(crate_x()), 0.1f) << "put back where the game has it, inside the crate, which it thrusts away";
}

TEST_F(Yard, OneTakenDownWhileTouchingLeavesNoContactAndMeetsAgainWhenBuilt) {
    ASSERT_TRUE(push(50));
    pusher().set_active(false);
    w.run_frames(1);
    EXPECT_FALSE(touching("Pusher", "Crate"));
    w.object("Crate").get_component<engine::Rigidbody>()->velocity = glm::vec3(0.0f);
    pusher().set_active(true);
    EXPECT_TRUE(push(20));
}

}  // namespace
