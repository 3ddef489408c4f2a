// Fingers on the on-screen driving controls: each holds the control under it.
#include "app/window/touch_holds.h"

#include <gtest/gtest.h>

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

class TouchHolds : public ::testing::Test {
protected:
    TouchHolds() { w.world().load_scene("pads"); }
    static void SetUpTestSuite() { vehiclekit::register_vehiclekit_types(); }
    bool held(const char* name) {
        for (const char* path : {"Canvas/", "Canvas/Hidden/"})
            if (auto* o = w.world().active_scene().find(std::string(path) + name))
                return o->get_component<vehiclekit::TouchControl>()->held();
        ADD_FAILURE() << name;
        return false;
    }
    engine_test::TestWorld w{kControls};
    window::TouchHolds touches;
};

TEST_F(TouchHolds, EachFingerHoldsTheControlUnderIt) {
    touches.press(w.world(), 1, {100, 600});
    touches.press(w.world(), 2, {300, 600});
    EXPECT_TRUE(held("Left"));
    EXPECT_TRUE(held("Right"));
    touches.release(1);
    EXPECT_FALSE(held("Left"));
    EXPECT_TRUE(held("Right"));
}

TEST_F(TouchHolds, AFingerSlidingOverHoldsWhatItIsOn) {
    touches.press(w.world(), 1, {100, 600});
    touches.move(w.world(), 1, {300, 600});
    EXPECT_FALSE(held("Left"));
    EXPECT_TRUE(held("Right"));
    touches.move(w.world(), 1, {600, 300});  // off every control
    EXPECT_FALSE(held("Right"));
    touches.move(w.world(), 2, {100, 600});  // a finger that is not down holds nothing
    EXPECT_FALSE(held("Left"));
}

TEST_F(TouchHolds, AControlTwoFingersHoldIsLetGoByTheLast) {
    touches.press(w.world(), 1, {100, 600});
    touches.press(w.world(), window::TouchHolds::kMouse, {150, 650});
    touches.release(1);
    EXPECT_TRUE(held("Left"));
    touches.release_all();
    EXPECT_FALSE(held("Left"));
}

TEST_F(TouchHolds, AHiddenControlIsNotHeld) {
    touches.press(w.world(), 1, {1100, 600});
    EXPECT_FALSE(held("Gas"));
}

}  // namespace
