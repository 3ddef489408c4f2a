// The UI canvas as the window reads it: rectangles, looks, and what a press lands on.
#include <gtest/gtest.h>

#include "app/window/draw_list.h"
#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

// A canvas with a panel, a greyed and a live button (each with a text child), a
// slider at 0.25 with its fill, a half-filled gauge, and a label over the live button.
const engine_test::Files kCanvas = {{"scenes/ui.json", R"({"scene": "ui", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "UiRect", "fields": {"width": 1280, "height": 720}}],
   "children": [
    {"name": "Panel", "components": [{"type": "UiRect", "fields": {"x": 100, "y": 50, "width": 600, "height": 400}},
                                     {"type": "Image", "fields": {"color": [0, 0, 1, 1]}}],
     "children": [
      {"name": "Off", "components": [{"type": "UiRect", "fields": {"x": 10, "y": 10, "width": 200, "height": 50}},
                                     {"type": "Image", "fields": {"color": [1, 0, 0, 1]}},
                                     {"type": "Button", "fields": {"interactable": false}}]},
      {"name": "On", "components": [{"type": "UiRect", "fields": {"x": 10, "y": 100, "width": 200, "height": 50}},
                                    {"type": "Image", "fields": {"color": [1, 0, 0, 1]}},
                                    {"type": "Button"}],
       "children": [{"name": "Caption", "components": [
                       {"type": "UiRect", "fields": {"x": 0, "y": 0, "width": 200, "height": 50}},
                       {"type": "Text", "fields": {"text": "GO"}}]}]},
      {"name": "Volume", "components": [{"type": "UiRect", "fields": {"x": 10, "y": 200, "width": 400, "height": 20}},
                                        {"type": "Image", "fields": {"color": [0.2, 0.2, 0.2, 1]}},
                                        {"type": "Slider", "fields": {"value": 0.25, "onValueChanged": [
                                           {"target": "Mixer", "component": "Probe", "operation": "Take"}]}}],
       "children": [{"name": "Fill", "components": [
                       {"type": "UiRect", "fields": {"x": 0, "y": 0, "width": 400, "height": 20}},
                       {"type": "Image", "fields": {"color": [0, 1, 0, 1]}}]}]},
      {"name": "Gauge", "components": [{"type": "UiRect", "fields": {"x": 10, "y": 300, "width": 400, "height": 20}},
                                       {"type": "Image", "fields": {"color": [0.2, 0.2, 0.2, 1], "fillAmount": 0.5}},
                                       {"type": "Slider"}]},
      {"name": "Hidden", "active": false, "components": [
         {"type": "UiRect", "fields": {"width": 1280, "height": 720}}, {"type": "Image"}]}
     ]}]},
  {"name": "Mixer", "components": [{"type": "Probe"}]}]})"}};

class Canvas : public ::testing::Test {
protected:
    Canvas() { w.world().load_scene("ui"); }
    std::vector<window::DrawItem> items(engine::Handle pressed = {}) {
        window::DrawList list;
        window::collect_canvas(w.world(), window::PointerLook{pressed}, list);
        return list.items();
    }
    TestWorld w{kCanvas};
};

TEST_F(Canvas, DrawsEachWidgetWhereItsRectanglesPutIt) {
    const auto drawn = items();
    struct Expected {
        float x, y, width, height;
        glm::vec4 colour;
    };
    // Back to front: panel, greyed button, live button, its text, slider track,
    // its fill at the value's width, its knob, and the gauge filled half, without a knob.
    ASSERT_EQ(drawn.size(), 8u);
    const Expected panels[] = {{100, 50, 600, 400, {0, 0, 1, 1}},
                               {110, 60, 200, 50, {-1, 0, 0, 0}},
                               {110, 150, 200, 50, {1, 0, 0, 1}},
                               {0, 0, 0, 0, {}},
                               {110, 250, 400, 20, {0.2f, 0.2f, 0.2f, 1}},
                               {110, 250, 100, 20, {0, 1, 0, 1}},
                               {0, 0, 0, 0, {}},
                               {110, 350, 200, 20, {0.2f, 0.2f, 0.2f, 1}}};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        if (panels[i].width == 0) continue;
        EXPECT_EQ(drawn[i].kind, window::ItemKind::Panel);
        EXPECT_FLOAT_EQ(drawn[i].rect.x, panels[i].x);
        EXPECT_FLOAT_EQ(drawn[i].rect.y, panels[i].y);
        EXPECT_FLOAT_EQ(drawn[i].rect.width, panels[i].width);
        EXPECT_FLOAT_EQ(drawn[i].rect.height, panels[i].height);
        if (panels[i].colour.r >= 0) {
            for (int c = 0; c < 4; ++c) EXPECT_NEAR(drawn[i].colour[c], panels[i].colour[c], 1e-4);
        }
    }
    // The button that cannot be pressed: its red greyed out and faded.
    const glm::vec4 greyed = drawn[1].colour;
    EXPECT_LT(greyed.r - std::min(greyed.g, greyed.b), 0.25f);
    EXPECT_LT(greyed.a, 1.0f);
    EXPECT_EQ(drawn[3].kind, window::ItemKind::Text);
    EXPECT_EQ(drawn[3].text, "GO");
    EXPECT_FLOAT_EQ(drawn[3].rect.y, 150);
    // The knob is centred on the slider's value.
    EXPECT_FLOAT_EQ(drawn[6].rect.x + drawn[6].rect.width / 2, 110 + 400 * 0.25f);
}

TEST_F(Canvas, AHeldButtonLooksPressed) {
    const engine::Button& on = *w.object("Canvas/Panel/On").get_component<engine::Button>();
    const glm::vec4 held = items(on.handle())[2].colour;
    EXPECT_LT(held.r, 0.9f);
    EXPECT_EQ(held.a, 1.0f);
}

TEST_F(Canvas, APressLandsOnTheTopmostWidgetAndTextsLetItThrough) {
    struct Case {
        glm::vec2 at;
        std::string button, slider;  // the objects whose button or slider is hit
    };
    const Case cases[] = {
        {{150, 170}, "On", ""},      // on the button's text: the button under it
        {{150, 80}, "Off", ""},      // a greyed button is still what is under the pointer
        {{400, 255}, "", "Volume"},  // past the fill, still the slider
        {{120, 255}, "", "Volume"},  // on the fill: its slider
        {{600, 400}, "", ""},        // on the panel: nothing to press, and nothing below
        {{1000, 600}, "", ""},       // outside everything (the hidden cover does not count)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        const window::PressTarget t = window::press_target(w.world(), c.at);
        EXPECT_EQ(t.button ? t.button->game_object().name() : "", c.button);
        EXPECT_EQ(t.slider ? t.slider->game_object().name() : "", c.slider);
    }
}

}  // namespace

namespace {

// The canvas keeps its shape in any window: one scale, centred, bars on the long side.
TEST(CanvasPlacement, FitsTheWindowAndMapsPointsBack) {
    struct Case {
        int width, height;
        float scale, offset_x, offset_y;
    };
    const Case cases[] = {
        {1280, 720, 1.0f, 0.0f, 0.0f},   {2560, 1440, 2.0f, 0.0f, 0.0f},   {640, 360, 0.5f, 0.0f, 0.0f},
        {1600, 720, 1.0f, 160.0f, 0.0f}, {1280, 1024, 1.0f, 0.0f, 152.0f}, {1920, 1200, 1.5f, 0.0f, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const auto p = window::CanvasPlacement::fit(c.width, c.height);
        EXPECT_FLOAT_EQ(p.scale, c.scale);
        EXPECT_FLOAT_EQ(p.offset.x, c.offset_x);
        EXPECT_FLOAT_EQ(p.offset.y, c.offset_y);
        const glm::vec2 corner = p.to_canvas({c.width - c.offset_x, c.height - c.offset_y});
        EXPECT_FLOAT_EQ(corner.x, 1280.0f);
        EXPECT_FLOAT_EQ(corner.y, 720.0f);
    }
}

}  // namespace
