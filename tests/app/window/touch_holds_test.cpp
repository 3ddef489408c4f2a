// Fingers on the on-screen driving controls: each holds the control under it.
#include <gtest/gtest.h>

#include "app/window/ui_input.h"
#include "platform/vehiclekit/kit_types.h"
#include "support/test_world.h"

namespace {

// Two touch controls side by side, and a third under a hidden panel.
const engine_test::Files kControls = {{"scenes/pads.json", R"({"scene": "pads", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect", "fields": {"width": 1280, "height": 720}}],
   "children": [
    {"name": "Left", "components": [{"type": "UiRect", "fields": {"x": 0, "y": 500, "width": 200, "height": 200}},
                                    {"type": "Image"}, {"type": "TouchControl", "fields": {"action": "left"}}]},
    {"name": "Right", "components": [{"type": "UiRect", "fields": {"x": 200, "y": 500, "width": 200, "height": 200}},
                                     {"type": "Image"}, {"type": "TouchControl", "fields": {"action": "right"}}]},
    {"name": "Hidden", "active": false, "children": [
      {"name": "Gas", "components": [{"type": "UiRect", "fields": {"x": 1000, "y": 500, "width": 200, "height": 200}},
                                     {"type": "TouchControl"}]}]}]}]})"}};

// Fingers go into the frame's input; the screen's router holds the controls in the next frame.
class TouchHolds : public ::testing::Test {
protected:
    // Loading the scene needs its component types, which SetUpTestSuite has registered by then.
    TouchHolds() {
        w.world().load_scene("pads");
        w.world().set_input_router(&ui);
    }
    // The world outlives ui, which is declared after it and so destroyed first; detaching here
    // keeps the world from holding a router that is gone.
    ~TouchHolds() override { w.world().set_input_router(nullptr); }
    static void SetUpTestSuite() { vehiclekit::register_vehiclekit_types(); }
    // Tries the visible path, then the one under the hidden panel, so tests use bare names. An
    // unknown name fails the test and also returns false, so that an EXPECT_FALSE cannot pass on a
    // misspelling.
    bool held(const char* name) {
        for (const char* path : {"Canvas/", "Canvas/Hidden/"})
            if (auto* o = w.world().active_scene().find(std::string(path) + name))
                return o->get_component<vehiclekit::TouchControl>()->held();
        ADD_FAILURE() << name;
        return false;
    }
    // Touches are given as fractions of the screen, tests as canvas units: (100, 600) becomes
    // about (0.078, 0.833), inside Left, which spans 0 to 200 across and 500 to 700 down.
    static glm::vec2 at(float x, float y) { return {x / 1280.0f, y / 720.0f}; }
    void press(std::int64_t finger, glm::vec2 canvas) { input().press_touch(finger, at(canvas.x, canvas.y)); }
    void move(std::int64_t finger, glm::vec2 canvas) { input().move_touch(finger, at(canvas.x, canvas.y)); }
    engine::Input& input() { return w.world().input(); }
    void frame() { w.world().run_frame(); }

    engine_test::TestWorld w{kControls};
    // Built from w's world, so it has to stay below w.
    window::UiInput ui{w.world()};
};

TEST_F(TouchHolds, EachFingerHoldsTheControlUnderItFromTheNextFrame) {
    press(1, {100, 600});
    press(2, {300, 600});
    EXPECT_FALSE(held("Left")) << "before the frame that sees it";
    frame();
    EXPECT_TRUE(held("Left"));
    EXPECT_TRUE(held("Right"));
    input().release_touch(1);
    frame();
    EXPECT_FALSE(held("Left"));
    EXPECT_TRUE(held("Right"));
}

TEST_F(TouchHolds, AFingerSlidingOverHoldsWhatItIsOn) {
    press(1, {100, 600});
    frame();
    move(1, {300, 600});
    frame();
    EXPECT_FALSE(held("Left"));
    EXPECT_TRUE(held("Right"));
    move(1, {600, 300});  // off every control
    frame();
    EXPECT_FALSE(held("Right"));
    // Finger 2 was never pressed in this test, so the move must not create a touch.
    move(2, {100, 600});  // a finger that is not down holds nothing
    frame();
    EXPECT_FALSE(held("Left"));
}

TEST_F(TouchHolds, AControlTwoFingersHoldIsLetGoByTheLast) {
    press(1, {100, 600});
    // The mouse counts as one more finger, with an id of its own; both points lie on Left.
    press(window::TouchHolds::kMouse, {150, 650});
    frame();
    input().release_touch(1);
    frame();
    EXPECT_TRUE(held("Left"));
    input().release_all_touches();
    frame();
    EXPECT_FALSE(held("Left"));
}

TEST_F(TouchHolds, AControlStaysHeldWhileEitherOfTwoFingersIsOnIt) {
    press(1, {100, 600});
    press(2, {150, 650});
    frame();
    move(1, {300, 600});  // the first slides over to the next control
    frame();
    EXPECT_TRUE(held("Left")) << "the second finger is still on it";
    EXPECT_TRUE(held("Right"));
    // Finger 1 returns and finger 2 lifts before the same frame, so Left passes from one to the
    // other without a frame in which nobody is on it.
    move(1, {100, 600});  // and back
    input().release_touch(2);
    frame();
    EXPECT_TRUE(held("Left")) << "the first finger is on it again";
    move(1, {600, 300});
    frame();
    EXPECT_FALSE(held("Left"));
}

TEST_F(TouchHolds, AHiddenControlIsNotHeldAndIsHeldAgainWhenShownUnderTheFinger) {
    press(1, {1100, 600});
    frame();
    EXPECT_FALSE(held("Gas"));
    press(2, {100, 600});
    frame();
    // The control lets go as soon as it is hidden, with no frame run in between. Finger 2 stays
    // down, so the frame after it is shown again holds it without a new press.
    w.object("Canvas/Left").set_active(false);
    EXPECT_FALSE(held("Left"));
    w.object("Canvas/Left").set_active(true);
    frame();
    EXPECT_TRUE(held("Left"));
}

TEST_F(TouchHolds, ATapBetweenTwoFramesHoldsNothingAfterIt) {
    press(1, {100, 600});
    // Press and release both come before the frame. The touch is still listed after that frame, so
    // the router had a chance to see it, and is dropped by the next one.
    input().release_touch(1);
    frame();
    EXPECT_FALSE(held("Left"));
    EXPECT_EQ(input().touches().size(), 1u) << "the tap is seen once";
    frame();
    EXPECT_TRUE(input().touches().empty());
}

}  // namespace
