/*
 * Checks that a child's world position, rotation and scale follow from the local transforms of its
 * whole chain of parents, and stay right when something above it changes. Each case builds a chain
 * of three objects, reads the child once so that its cached world values exist, applies an
 * optional change and then compares the results with hand-worked values. A separate test covers
 * the side of re-parenting that is not geometry: path, scene, activity and the refusal of loops.
 */
#include "platform/engine/transform.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <ostream>
#include <string>

#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

// Spells out a vector for the failure messages, because the comparisons below reduce to a single
// true or false and would not show the values.
std::string text(glm::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Grandparent -> Parent -> Child, each made with its local transform, then changed.
struct Chain {
    // References into the world of the running test, so a Chain must not outlive that world.
    engine::GameObject& grandparent;
    engine::GameObject& parent;
    engine::GameObject& child;
    engine::GameObject& other;  // a second root, for re-parenting
};

// Builds a local transform from Euler angles in degrees. With the defaults it is a pure offset: no
// turn and a scale of 1.
engine::Transform placed(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f)) {
    return {position, engine::rotation_from_euler_degrees(euler), scale};
}

// The three transforms are local, each relative to the object above; the last three fields are
// what the child must show in the world once the change, if there is one, has been made.
struct TransformCase {
    const char* name;
    engine::Transform grandparent, parent, child;
    // A plain function pointer, so the lambdas given here cannot capture and reach the objects
    // only through the Chain. Null means the chain is read as built.
    void (*change)(Chain&);  // after the first read, so the cache must notice
    glm::vec3 position;      // the child's, in the world
    glm::vec3 forward;       // the child's +z, in the world
    glm::vec3 scale;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const TransformCase& c, std::ostream* out) { *out << c.name; }

class WorldTransform : public ::testing::TestWithParam<TransformCase> {};

TEST_P(WorldTransform, ComposesDownTheWholeChain) {
    const TransformCase& c = GetParam();
    TestWorld w;
    engine::World& world = w.world();
    engine::GameObject& grandparent = world.create_object("Grandparent");
    engine::GameObject& parent = world.create_object("Parent", &grandparent);
    engine::GameObject& child = world.create_object("Child", &parent);
    engine::GameObject& other = world.create_object("Other");
    // The second root stands at z = 100, away from the rest, so a child hung under it is easy to
    // tell apart. Re-parenting keeps the local transform: a child at local (1, 0, 0) lands at (1,
    // 0, 100), and loses the scale of 2 it had from its old grandparent.
    other.transform() = placed({0, 0, 100});
    grandparent.transform() = c.grandparent;
    parent.transform() = c.parent;
    child.transform() = c.child;
    (void)child.world_position();  // fills the cache

    Chain chain{grandparent, parent, child, other};
    // Runs after the first read on purpose. Without that read there would be no cached value to go
    // stale, and the cases with a change would prove no more than the ones without.
    if (c.change) c.change(chain);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.world_position(), c.position, 1e-4f))) << text(child.world_position());
    // Turning +z by the world rotation compares directions rather than quaternions, which matters
    // because q and -q are the same rotation with different components.
    const glm::vec3 forward = child.world_rotation() * glm::vec3(0, 0, 1);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(forward, c.forward, 1e-4f))) << text(forward);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(child.world_scale(), c.scale, 1e-4f)));
    // The origin with w = 1 picks out the translation of the matrix, so the matrix and the
    // separately read position must agree.
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(glm::vec3(child.world_matrix() * glm::vec4(0, 0, 0, 1)), c.position, 1e-4f)));
}

// In scales_multiply the parent sits at 1 * 2 = 2 with a world scale of (6, 2, 2), so the child's
// offset of 1 becomes 6 and it lands at x = 8. In scale_applies_after_the_rotation_above the
// parent's offset (0, 0, 1) is doubled, turned by 90 degrees about y onto +x and added to 5, which
// gives 7. In rotations_compose two such turns make 180 degrees, so +z ends up as -z.
INSTANTIATE_TEST_SUITE_P(Cases, WorldTransform,
                         ::testing::Values(TransformCase{"grandparent_scale_reaches_the_child",
                                                         placed({0, 0, 0}, {}, glm::vec3(2)),
                                                         placed({0, 0, 0}),
                                                         placed({1, 0, 0}),
                                                         nullptr,
                                                         {2, 0, 0},
                                                         {0, 0, 1},
                                                         glm::vec3(2)},
                                           TransformCase{"scales_multiply",
                                                         placed({0, 0, 0}, {}, glm::vec3(2)),
                                                         placed({1, 0, 0}, {}, {3, 1, 1}),
                                                         placed({1, 0, 0}),
                                                         nullptr,
                                                         {8, 0, 0},
                                                         {0, 0, 1},
                                                         {6, 2, 2}},
                                           TransformCase{"rotation_turns_the_offsets_below",
                                                         placed({0, 0, 0}, {0, 90, 0}),
                                                         placed({0, 0, 1}),
                                                         placed({0, 0, 1}),
                                                         nullptr,
                                                         {2, 0, 0},
                                                         {1, 0, 0},
                                                         glm::vec3(1)},
                                           TransformCase{"rotations_compose",
                                                         placed({0, 0, 0}, {0, 90, 0}),
                                                         placed({0, 0, 0}, {0, 90, 0}),
                                                         placed({0, 0, 1}),
                                                         nullptr,
                                                         {0, 0, -1},
                                                         {0, 0, -1},
                                                         glm::vec3(1)},
                                           TransformCase{"scale_applies_after_the_rotation_above",
                                                         placed({5, 0, 0}, {0, 90, 0}, glm::vec3(2)),
                                                         placed({0, 0, 1}),
                                                         placed({0, 0, 0}),
                                                         nullptr,
                                                         {7, 0, 0},
                                                         {1, 0, 0},
                                                         glm::vec3(2)},
                                           TransformCase{"moved_grandparent_moves_the_child",
                                                         placed({0, 0, 0}),
                                                         placed({1, 0, 0}),
                                                         placed({1, 0, 0}),
                                                         [](Chain& c) {
                                                             // Only the topmost object is touched, two levels
                                                             // above the child, so the change has to be noticed
                                                             // through the parent, which itself did not change.
                                                             // The child goes from (2, 0, 0) to (2, 10, 0).
                                                             c.grandparent.transform().position = {0, 10, 0};
                                                         },
                                                         {2, 10, 0},
                                                         {0, 0, 1},
                                                         glm::vec3(1)},
                                           TransformCase{
                                               "turned_parent_through_a_held_reference",
                                               placed({0, 0, 0}),
                                               placed({0, 0, 0}),
                                               placed({0, 0, 1}),
                                               [](Chain& c) {
                                                   // The order is the point of this case: take the
                                                   // reference, read the child so its cache is filled
                                                   // again, then write through the reference.
                                                   engine::Transform& held = c.parent.transform();
                                                   (void)c.child.world_position();
                                                   // No call to transform() comes with this write, so a
                                                   // cache marked stale only when transform() is called
                                                   // would miss it. A turn of -90 degrees about y takes
                                                   // +z to -x, which moves the child from (0, 0, 1) to
                                                   // (-1, 0, 0).
                                                   held.rotation = engine::rotation_from_euler_degrees({0, -90, 0});
                                               },
                                               {-1, 0, 0},
                                               {-1, 0, 0},
                                               glm::vec3(1)},
                                           TransformCase{"re_parented_under_another_root",
                                                         placed({0, 0, 0}, {}, glm::vec3(2)),
                                                         placed({1, 0, 0}),
                                                         placed({1, 0, 0}),
                                                         [](Chain& c) { c.child.set_parent(&c.other); },
                                                         {1, 0, 100},
                                                         {0, 0, 1},
                                                         glm::vec3(1)},
                                           TransformCase{"re_parented_to_a_root",
                                                         placed({0, 0, 0}, {}, glm::vec3(2)),
                                                         placed({1, 0, 0}),
                                                         placed({1, 0, 0}),
                                                         [](Chain& c) { c.child.set_parent(nullptr); },
                                                         {1, 0, 0},
                                                         {0, 0, 1},
                                                         glm::vec3(1)},
                                           TransformCase{"parent_re_parented_above_it",
                                                         placed({0, 0, 0}),
                                                         placed({1, 0, 0}),
                                                         placed({1, 0, 0}),
                                                         [](Chain& c) { c.parent.set_parent(&c.other); },
                                                         {2, 0, 100},
                                                         {0, 0, 1},
                                                         glm::vec3(1)}),
                         [](const auto& info) { return std::string(info.param.name); });

// One wheel is moved from an active car to an inactive shelf and back, and its probe shows at each
// stop what it takes over from the new parent.
TEST(SetParent, FollowsTheNewParentsSceneAndActivityAndRefusesALoop) {
    TestWorld w;
    engine::World& world = w.world();
    engine::GameObject& car = world.create_object("Car");
    engine::GameObject& wheel = world.create_object("Wheel", &car);
    engine::GameObject& shelf = world.create_object("Shelf");
    shelf.set_active(false);
    engine_test::Probe& probe = wheel.add_component<engine_test::Probe>();
    EXPECT_TRUE(probe.is_active_and_enabled());

    // The probe and the wheel are not switched off themselves; the inactive shelf above them is
    // enough to make the probe inactive.
    wheel.set_parent(&shelf);
    EXPECT_EQ(wheel.path(), "Shelf/Wheel");
    EXPECT_TRUE(car.children().empty());
    EXPECT_FALSE(probe.is_active_and_enabled());

    // The car is kept while the wheel still hangs under the shelf, so the wheel can reach the kept
    // scene only by being re-parented in the next step.
    world.keep_across_loads(car);
    wheel.set_parent(&car);
    EXPECT_EQ(wheel.scene(), &world.kept_scene());
    EXPECT_TRUE(probe.is_active_and_enabled());
    world.load_scene("empty");
    // Comparing addresses shows that the same probe lived through the load, not that an equal one
    // was made again.
    EXPECT_EQ(w.object("Car/Wheel").get_component<engine_test::Probe>(), &probe);

    // The wheel is the car's child, so this would close a loop in which neither object has a root
    // above it. The next line is the shortest such loop, an object under itself.
    EXPECT_THROW(car.set_parent(&wheel), engine::Fault);
    EXPECT_THROW(car.set_parent(&car), engine::Fault);
    // A refused call leaves the hierarchy as it was.
    EXPECT_EQ(wheel.parent(), &car);
}

}  // namespace
