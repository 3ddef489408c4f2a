// The drag camera: angles proportional to the drag, about its own up axis for
// vertical drags and the world's for horizontal ones, from the origin each frame.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "app/game_types.h"
#include "platform/engine/transform.h"
#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

struct View {
    explicit View(const std::string& rotation = "[0, 0, 0]")
        : test((app::register_game_types(), engine_test::Files{{"scenes/view.json", R"({"scene": "view", "objects": [
                   {"name": "Cam", "rotation": )" + rotation + R"(, "components": [{"type": "Camera"}]},
                   {"name": "Drag", "components": [{"type": "CameraMove", "fields": {"cam": "Cam"}}]}]})"}})) {
        test.world().load_scene("view");
        start = cam().transform().rotation;
    }

    engine::GameObject& cam() { return test.object("Cam"); }
    // Down at the first point, moved in equal steps over `frames` frames, then up.
    void drag(glm::vec2 from, glm::vec2 to, int frames) {
        engine::Input& input = test.world().input();
        input.press_pointer(from);
        test.run_frames(1);
        for (int i = 1; i <= frames; ++i) {
            input.move_pointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            test.run_frames(1);
        }
        input.release_pointer();
        test.run_frames(1);
    }

    TestWorld test;
    glm::quat start;
};

// Same rotation within 0.01 degree, whichever sign the quaternions carry.
::testing::AssertionResult same_rotation(const glm::quat& a, const glm::quat& b) {
    const glm::quat d = a * glm::conjugate(b);
    const float degrees = glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::abs(d.w)));
    if (degrees < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << degrees << " degrees";
}

glm::quat about_up(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

TEST(CameraMove, PressingWithoutMovingKeepsTheRotationAndStandsAtTheOriginMovedAlongItsOwnAxes) {
    View v("[0, 90, 0]");
    v.test.world().input().press_pointer({0.3f, 0.6f});
    v.test.run_frames(3);
    EXPECT_TRUE(same_rotation(v.cam().transform().rotation, v.start));
    const glm::vec3 expected = v.start * glm::vec3(1.0f);
    const glm::vec3 at = v.cam().world_position();
    EXPECT_NEAR(at.x, expected.x, 1e-5);
    EXPECT_NEAR(at.y, expected.y, 1e-5);
    EXPECT_NEAR(at.z, expected.z, 1e-5);
}

struct Drag {
    const char* name;
    glm::vec2 from, to;
    int frames;
    float world_degrees;  // about the world's up axis, before the start rotation
    float own_degrees;    // about the camera's own up axis, after it
};

void PrintTo(const Drag& d, std::ostream* out) { *out << d.name; }

class Drags : public ::testing::TestWithParam<Drag> {};

// The camera starts pitched, so its own up axis is not the world's.
TEST_P(Drags, TurnTheCameraByTheDragWhateverTheNumberOfFrames) {
    const Drag& d = GetParam();
    View v("[30, 0, 0]");
    v.drag(d.from, d.to, d.frames);
    EXPECT_TRUE(
        same_rotation(v.cam().transform().rotation, about_up(d.world_degrees) * v.start * about_up(d.own_degrees)));
}

INSTANTIATE_TEST_SUITE_P(AcrossTheScreen, Drags,
                         ::testing::Values(Drag{"left_to_right_in_one_frame", {0, 0.5f}, {1, 0.5f}, 1, 180, 0},
                                           Drag{"left_to_right_in_forty_frames", {0, 0.5f}, {1, 0.5f}, 40, 180, 0},
                                           Drag{"quarter_width_to_the_left", {0.75f, 0.5f}, {0.5f, 0.5f}, 5, -45, 0},
                                           Drag{"bottom_to_top", {0.5f, 0}, {0.5f, 1}, 12, 0, -180},
                                           Drag{"half_height_down", {0.5f, 0.75f}, {0.5f, 0.25f}, 7, 0, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMove, ReleasingLeavesTheCameraWhereTheLastHeldFramePutIt) {
    View v;
    v.drag({0.5f, 0.5f}, {0.75f, 0.5f}, 4);
    const engine::Transform after = v.cam().transform();
    v.test.world().input().move_pointer({0.1f, 0.9f});
    v.test.run_frames(5);
    EXPECT_TRUE(same_rotation(v.cam().transform().rotation, after.rotation));
    EXPECT_TRUE(same_rotation(after.rotation, about_up(45.0f)));
    EXPECT_EQ(v.cam().transform().position, after.position);
}

}  // namespace
