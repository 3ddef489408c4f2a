// Wheel rays: each finds the nearest solid box it enters, cast alone or with the others of a car.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/physics.h"
#include "platform/engine/physics_bullet.h"
#include "support/test_world.h"

namespace {

using engine::RayHit;
using engine::RaySegment;

// A floor with its top at y = 0 (80 m across), a 1 m step on it at x = 5, a trigger as high at
// x = -5, a kinematic block as high at z = 5, a 2 m box turned 45 degrees about z at x = 15 (its
// ridge 1.41 m up), and a floating 1 m box (the car) at y = 3.
const engine_test::Files kYard = {{"scenes/yard.json", R"({"scene": "yard", "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [80, 1, 80]}}]},
    {"name": "Step", "position": [5, 0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [2, 1, 2]}}]},
    {"name": "Gate", "position": [-5, 0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 1, 2]}}]},
    {"name": "Block", "position": [0, 0.5, 5], "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 1, 2]}}, {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
    {"name": "Ridge", "position": [15, 0, 0], "rotation": [0, 0, 45], "components": [
        {"type": "BoxCollider", "fields": {"size": [2, 2, 2]}}]},
    {"name": "Car", "position": [0, 3, 0], "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"useGravity": false}}]}]})"}};

TEST(WheelRays, EachRayFindsItsOwnNearestSolidBoxAloneOrWithTheOthers) {
    engine_test::TestWorld w{kYard};
    w.world().load_scene("yard");
    w.run_frames(1);
    const engine::Physics::Impl& physics = w.world().physics().impl();
    const btCollisionObject* car = engine::Physics::bullet_body(*w.object("Car").get_component<engine::Rigidbody>());
    const auto down_from = [](float x, float top, float z) { return RaySegment{{x, top, z}, {x, -1.0f, z}}; };
    const struct {
        const char* what;
        RaySegment ray;
        float fraction;  // 1: nothing met
        float normal_y;
    } cases[] = {
        {"through the car, which is left out, to the floor", down_from(0, 4, 0), 0.8f, 1.0f},
        {"onto the step", down_from(5, 4, 0), 0.6f, 1.0f},
        {"through the trigger to the floor", down_from(-5, 4, 0), 0.8f, 1.0f},
        {"onto the kinematic block", down_from(0, 4, 5), 0.6f, 1.0f},
        {"from inside the step, which it does not see, to the floor", down_from(5, 0.5f, 0), 1.0f / 3.0f, 1.0f},
        {"onto the turned box's slope, 0.3 m right of its ridge", down_from(15.3f, 4, 0),
         (4.0f - (std::sqrt(2.0f) - 0.3f)) / 5.0f, std::sqrt(0.5f)},
        {"past the floor's edge", down_from(60, 4, 0), 1.0f, 1.0f},
    };
    std::vector<RaySegment> rays;
    for (const auto& c : cases) rays.push_back(c.ray);
    std::vector<RayHit> together(rays.size());
    physics.cast_solid_rays(rays, together, car);
    for (std::size_t i = 0; i < rays.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        RayHit alone;
        physics.cast_solid_rays({&rays[i], 1}, {&alone, 1}, car);
        EXPECT_NEAR(alone.fraction, cases[i].fraction, 1e-5f);
        EXPECT_EQ(alone.body == nullptr, cases[i].fraction == 1.0f);
        if (alone.body) {
            EXPECT_NEAR(alone.normal.y(), cases[i].normal_y, 1e-5f) << "the face it entered";
        }
        EXPECT_EQ(together[i].fraction, alone.fraction);
        EXPECT_EQ(together[i].body, alone.body);
    }
    RayHit seen;
    physics.cast_solid_rays({&rays[0], 1}, {&seen, 1}, nullptr);
    EXPECT_NEAR(seen.fraction, 0.1f, 1e-5f) << "the car itself, when nothing is left out";
}

}  // namespace
