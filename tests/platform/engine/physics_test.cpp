/*
 * Checks that physics agrees with what the game does to its objects between steps. The tests load
 * a small scene, change velocities, transforms, parents or colliders, run frames so that the
 * physics takes the change in, and then read trigger enters from the probes' journal or places
 * from transforms, rays and drawn transforms. Distances follow from the step: 6 m/s is 0.1 m a
 * frame. One fixture with a gate and a car serves several tests, and a set of placings runs one
 * falling-car test in several ways.
 */
#include "platform/engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/physics_bullet.h"
#include "support/test_world.h"

namespace {

using engine_test::Files;
using engine_test::journal;
using engine_test::TestWorld;
using Entries = std::vector<std::string>;

// A 2 m trigger box at x = 10 and a 1 m car at the origin, floating.
const Files road = {{"scenes/road.json", R"({"scene": "road", "objects": [
    {"name": "Gate", "position": [10, 0, 0], "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}},
        {"type": "Probe"}, {"type": "Probe", "fields": {"label": "Gate2"}}]},
    {"name": "Car", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"useGravity": false}}]}]})"}};

class Road : public ::testing::Test {
protected:
    // The world is a member, so it is built before this body runs even though it is declared last.
    Road() { w.world().load_scene("road"); }
    // Looked up by name at each call, so a scene with a Car that has a Rigidbody must be loaded.
    engine::Rigidbody& car() { return *w.object("Car").get_component<engine::Rigidbody>(); }
    // Enters the first probe on the gate got.
    static long enters() { return std::count(journal().begin(), journal().end(), "Gate.enter Car"); }

    TestWorld w{road};
};

TEST_F(Road, QueuedEnterReachesEveryComponentOfTheTriggerInTheNextFrame) {
    auto& gate = *w.object("Gate").get_component<engine::BoxCollider>();
    // The car stands at the origin, well short of the gate's near face at x = 9, so the queued
    // enter is the only one that can arrive.
    w.world().physics().queue_trigger_enter(gate, w.object("Car"));
    EXPECT_EQ(enters(), 0);
    journal().clear();

    w.run_frames(2);
    // The enter reaches both probes before the first update, and the second frame does not repeat
    // it.
    EXPECT_EQ(journal(), (Entries{"Gate.enter Car", "Gate2.enter Car", "Gate.update", "Gate2.update", "Gate.update",
                                  "Gate2.update"}));
}

TEST_F(Road, DrivingIntoTheTriggerRaisesOneEnterPerVisit) {
    car().velocity = {6.0f, 0.0f, 0.0f};  // meets the box at x = 8.5, after about 85 frames
    // 84 frames bring the car to x = 8.4 and its front to 8.9, just short of the gate.
    w.run_frames(84);
    EXPECT_EQ(enters(), 0);
    // Now at about x = 11.4, its back at 10.9 is still inside the far face at 11.
    w.run_frames(30);
    EXPECT_EQ(enters(), 1) << "inside for 30 frames: one enter";
    // At about x = 17.4 it is well clear, so the way back counts as a new visit.
    w.run_frames(60);
    EXPECT_EQ(enters(), 1) << "drove out at the far side";

    car().velocity = {-6.0f, 0.0f, 0.0f};
    // From 17.4 the boxes meet again at x = 11.5, after 59 frames. The other six are slack.
    w.run_frames(65);  // the overlap is seen a step after the boxes meet
    EXPECT_EQ(enters(), 2) << "back in";
}

TEST_F(Road, CarSwitchedOffInsideTheTriggerEntersAgainWhenSwitchedOn) {
    // Put in the middle of the gate and left there: the second enter must come from switching the
    // car off and on, not from crossing a face.
    w.object("Car").transform().position = {10.0f, 0.0f, 0.0f};
    w.run_frames(1);
    EXPECT_EQ(enters(), 1);

    w.object("Car").set_active(false);
    w.run_frames(1);
    w.object("Car").set_active(true);
    w.run_frames(2);
    EXPECT_EQ(enters(), 2);
}

TEST_F(Road, ABodyBuiltAgainHasANewNameThoughItTakesTheOldOnesMemory) {
    w.run_frames(1);
    // Taken after a frame, when the car has a body. It is kept as a handle, since the body itself
    // is gone once the car is switched off.
    const engine::Handle first = engine::Physics::body_of(car());
    w.object("Car").set_active(false);
    w.run_frames(1);
    w.object("Car").set_active(true);
    w.run_frames(1);
    const engine::Handle second = engine::Physics::body_of(car());
    EXPECT_NE(second, first);
    // A lookup by the old handle must fail even if the new body lies at the same address, which a
    // bare pointer could not tell apart.
    EXPECT_EQ(engine::HandleTable::global().find(first), nullptr) << "the old name follows nothing";
    EXPECT_NE(engine::HandleTable::global().find(second), nullptr);
    EXPECT_NE(engine::Physics::bullet_body(car()), nullptr);
}

TEST_F(Road, AMovingBodyIsDrawnBetweenItsLastTwoSteps) {
    engine::Physics& physics = w.world().physics();
    engine::GameObject& car_object = w.object("Car");
    car().velocity = {6.0f, 0.0f, 0.0f};  // 0.1 m a step
    w.run_frames(10);
    const glm::vec3 now = car_object.transform().position;
    // Half a step back from the current place: 0.1 m a step gives 0.05 m.
    EXPECT_NEAR(physics.drawn_transform(car_object, 0.5f).position.x, now.x - 0.05f, 1e-4f);
    // A blend of 1 must return the transform itself, so this is compared without tolerance.
    EXPECT_EQ(physics.drawn_transform(car_object, 1.0f).position, now);
    EXPECT_EQ(physics.drawn_transform(w.object("Gate"), 0.5f).position, w.object("Gate").transform().position)
        << "no body of its own to blend";

    // No frame runs between this move and the draw. Blending from the last steps, near x = 1,
    // would show the car at a place the game never gave it.
    car_object.transform().position = {3.0f, 0.0f, 0.0f};
    EXPECT_EQ(physics.drawn_transform(car_object, 0.5f).position, glm::vec3(3.0f, 0.0f, 0.0f))
        << "moved by the game since the step: drawn where it was put";
}

// A dynamic body under a parent that the game moves goes with it, and keeps its place in the
// parent's frame from step to step.
TEST(CarriedBody, KeepsItsPlaceInAParentThatMoves) {
    const Files carried = {{"scenes/carried.json", R"({"scene": "carried", "objects": [
        {"name": "Trailer", "position": [5, 0, 0], "children": [
            {"name": "Crate", "position": [1, 2, 3], "components": [
                {"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"useGravity": false}}]}]}]})"}};
    TestWorld w{carried};
    w.world().load_scene("carried");
    // Gives the crate a body before the trailer first moves, so the loop tests a body that has to
    // be carried along.
    w.run_frames(2);
    for (const float x : {25.0f, -40.0f, 60.0f}) {
        w.object("Trailer").transform().position.x = x;
        w.run_frames(3);
        // Compared exactly, as the crate's place must not pick up rounding from being turned into
        // world space and back at each step. With the trailer at 25 the crate stands at world x =
        // 26.
        EXPECT_EQ(w.object("Trailer/Crate").transform().position, glm::vec3(1.0f, 2.0f, 3.0f)) << "trailer at " << x;
        EXPECT_EQ(w.object("Trailer/Crate").world_position(), glm::vec3(x + 1.0f, 2.0f, 3.0f));
    }
}

// A wheel ray meets a static box where the game last put it, not where the box was built.
TEST(WheelRay, MeetsAStaticBoxWhereTheGameMovedIt) {
    const Files yard = {{"scenes/yard.json", R"({"scene": "yard", "objects": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [80, 1, 80]}}]},
        {"name": "Step", "position": [5, 0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [2, 1, 2]}}]}]})"}};
    TestWorld w{yard};
    w.world().load_scene("yard");
    w.run_frames(1);
    // The ray drops 5 m, from y = 4 to y = -1. The step's top at y = 1 is met after 3 m, a
    // fraction of 0.6, and the floor's top at y = 0 after 4 m, a fraction of 0.8.
    const auto fraction_down_at = [&](float x) {
        const engine::RaySegment ray{{x, 4.0f, 0.0f}, {x, -1.0f, 0.0f}};
        engine::RayHit hit;
        w.world().physics().impl().cast_solid_rays({&ray, 1}, {&hit, 1}, nullptr);
        return hit.fraction;
    };
    EXPECT_NEAR(fraction_down_at(5.0f), 0.6f, 1e-5f) << "onto the step";
    // Still over the floor, which reaches 40 m each way, so both places have something beneath the
    // ray.
    w.object("Step").transform().position.x = -30.0f;
    w.run_frames(1);
    EXPECT_NEAR(fraction_down_at(-30.0f), 0.6f, 1e-5f) << "onto the step where it stands now";
    EXPECT_NEAR(fraction_down_at(5.0f), 0.8f, 1e-5f) << "onto the floor where the step was";
}

// A body built again at a step (its kind or box changed) starts from where the game put it in
// the same frame, not from where the old body's step left it.
TEST_F(Road, ABodyBuiltAgainStartsWhereTheGamePutItThatFrame) {
    // Two changes that make the physics build the car's body again at the next step.
    const struct {
        const char* what;
        void (*change)(engine::GameObject& car);
    } cases[] = {
        {"made kinematic", [](engine::GameObject& car) { car.get_component<engine::Rigidbody>()->isKinematic = true; }},
        {"its box grown",
         [](engine::GameObject& car) {
             car.get_component<engine::BoxCollider>()->size = {1.5f, 1.5f, 1.5f};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own world, so the first change cannot carry over into the second.
        TestWorld world{road};
        world.world().load_scene("road");
        engine::GameObject& car = world.object("Car");
        car.get_component<engine::Rigidbody>()->velocity = {6.0f, 0.0f, 0.0f};
        // Drives the old body to about x = 3, far from where the car is put next.
        world.run_frames(30);
        // The change and the move fall between the same two frames, so one step has to take in
        // both.
        c.change(car);
        car.transform().position = {-20.0f, 3.0f, 0.0f};
        world.run_frames(1);
        world.run_frames(10);
        // Eleven frames at 0.1 m carry a car that still drives about 1.1 m, within the 2 m
        // allowed. One that started from the old body's place would be over 20 m off.
        EXPECT_LT(glm::distance(car.world_position(), glm::vec3(-20.0f, 3.0f, 0.0f)), 2.0f)
            << "moved on from where it was put, 20 m from where it drove";
    }
}

// Boxes placed anew after they were built: through a parent that moves, or a new parent; by
// their own transform, held across frames; or by their collider's centre.
const Files held = {{"scenes/held.json", R"({"scene": "held", "objects": [
    {"name": "Holder", "position": [50, 0, 0], "children": [
        {"name": "Gate", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}}, {"type": "Probe"}]},
        {"name": "Floor", "position": [0, -2, 0], "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 4]}}]}]},
    {"name": "Mount"},
    {"name": "Car", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]}]})"}};

// One way to bring the gate and the floor from x = 50 to beneath the car at x = 0. It is called
// after the first frame, when the boxes are already built, and may run frames of its own.
struct Placing {
    const char* name;
    void (*place)(TestWorld& w);
};

// GoogleTest finds this by its name and argument type. Without it a failure would print the struct
// as raw bytes.
void PrintTo(const Placing& p, std::ostream* out) { *out << p.name; }

class PlacedAnew : public ::testing::TestWithParam<Placing> {};

TEST_P(PlacedAnew, TriggersAndStaticBoxesFollowTheirWorldPlace) {
    TestWorld w{held};
    w.world().load_scene("held");
    w.run_frames(1);
    GetParam().place(w);
    // Time enough to fall and land. The floor's top is at y = -1.5, so the car's centre comes to
    // rest near -1, and below -1.5 it has missed the floor.
    w.run_frames(60);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Gate.enter Car"), 1);
    EXPECT_GT(w.object("Car").world_position().y, -1.5f) << "it fell onto the floor, not through where it was";
}

INSTANTIATE_TEST_SUITE_P(
    Placings, PlacedAnew,
    ::testing::Values(Placing{"ParentMoved", [](TestWorld& w) { w.object("Holder").transform().position = {}; }},
                      Placing{"NewParent",
                              [](TestWorld& w) {
                                  // The objects keep their local positions under the new parent:
                                  // Gate's 0 and Floor's -2 then count from Mount, at the origin.
                                  for (const char* path : {"Holder/Gate", "Holder/Floor"})
                                      w.world().set_parent(w.object(path), &w.object("Mount"));
                              }},
                      Placing{"OwnTransformHeld",
                              [](TestWorld& w) {
                                  // These references are taken before a frame and written through
                                  // after it, so the move has to be noticed without a fresh call
                                  // to transform().
                                  engine::Transform& gate = w.object("Holder/Gate").transform();
                                  engine::Transform& floor = w.object("Holder/Floor").transform();
                                  w.run_frames(1);
                                  // Local to Holder at x = 50, so -50 puts both at world x = 0.
                                  gate.position.x = floor.position.x = -50.0f;
                              }},
                      Placing{
                          "ColliderCentre",
                          [](TestWorld& w) {
                              // Only the box shifts, 50 m back from its object. The transforms
                              // stay as they were, so watching those alone would miss it.
                              for (const char* path : {"Holder/Gate", "Holder/Floor"})
                                  w.object(path).get_component<engine::BoxCollider>()->center = {-50.0f, 0.0f, 0.0f};
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
