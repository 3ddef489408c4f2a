/*
 * Drives a slider, a button and an image loaded from a scene, and reads from the journal which
 * bound operations ran on the probes. Values are clamped before they are stored, and the slider
 * calls its bindings only when the clamped value differs from the old one. A button runs its
 * bindings in file order, and a fault in one is logged without stopping the next.
 */
#include "platform/engine/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

using engine_test::actions;
using engine_test::Files;
using engine_test::journal;
using engine_test::Probe;
using engine_test::TestWorld;
using Entries = std::vector<std::string>;

const Files panel = {{"scenes/panel.json", R"({"scene": "panel", "objects": [
    {"name": "Volume", "components": [{"type": "Slider", "fields": {"value": 0.25,
        "onValueChanged": [{"target": "Mixer", "component": "Probe", "operation": "Take"}]}}]},
    {"name": "Play", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": "First", "component": "Probe", "operation": "Ping"},
        {"target": "Second", "component": "Probe", "operation": "Ping"}]}}]},
    {"name": "Fill", "components": [{"type": "Image", "fields": {"fillAmount": 1.5}}]},
    {"name": "Mixer", "components": [{"type": "Probe"}]},
    {"name": "First", "components": [{"type": "Probe"}]},
    {"name": "Second", "components": [{"type": "Probe"}]}]})"}};

class Panel : public ::testing::Test {
protected:
    // Loading can leave journal entries of its own; clearing them means each test sees only what
    // it causes itself.
    Panel() {
        w.world().load_scene("panel");
        journal().clear();
    }
    template <class T>
    T& widget(const std::string& path) {
        // The pointer is not checked, so the path must name an object that carries a T.
        return *w.object(path).get_component<T>();
    }

    TestWorld w{panel};
};

TEST_F(Panel, SliderClampsAndTellsOnlyOfChanges) {
    auto& slider = widget<engine::Slider>("Volume");
    EXPECT_EQ(slider.value(), 0.25f);
    EXPECT_TRUE(journal().empty()) << "the value from the file is no change";

    // The steps build on each other: whether one is told depends on the value the step before it
    // left behind.
    struct Step {
        float set;
        float value;
        const char* told;  // nullptr: nothing
    };
    // Setting 2 stores 1 and is told; setting 3 clamps to 1 again, so nothing changed and nothing
    // is told. The same happens at the low end with -1 and then -0.5.
    const Step steps[] = {{0.5f, 0.5f, "Mixer.Take 0.5"}, {0.5f, 0.5f, nullptr},         {2.0f, 1.0f, "Mixer.Take 1"},
                          {3.0f, 1.0f, nullptr},          {-1.0f, 0.0f, "Mixer.Take 0"}, {-0.5f, 0.0f, nullptr},
                          {0.0f, 0.0f, nullptr}};
    for (const Step& step : steps) {
        journal().clear();
        slider.set_value(step.set);
        EXPECT_EQ(slider.value(), step.value) << "set " << step.set;
        EXPECT_EQ(journal(), step.told ? Entries{step.told} : Entries{}) << "set " << step.set;
    }

    journal().clear();
    slider.set_value_without_notify(0.75f);
    EXPECT_EQ(slider.value(), 0.75f);
    EXPECT_TRUE(journal().empty());
}

TEST_F(Panel, ButtonPressRunsItsBindingsInOrderUnlessItIsNotInteractable) {
    auto& button = widget<engine::Button>("Play");
    EXPECT_TRUE(button.press());
    EXPECT_EQ(journal(), (Entries{"First.Ping", "Second.Ping"}));

    journal().clear();
    button.interactable = false;
    EXPECT_FALSE(button.press());
    // Switched back on so that the next refusal can come only from the inactive object.
    button.interactable = true;
    w.object("Play").set_active(false);
    EXPECT_FALSE(button.press());
    EXPECT_TRUE(journal().empty());
}

TEST_F(Panel, ButtonBindingThatFaultsIsLoggedAndTheNextOneRuns) {
    actions()["First.Ping"] = [](Probe&) { engine_test::use_empty_reference(); };
    w.world().destroy(w.object("Mixer"));
    EXPECT_TRUE(widget<engine::Button>("Play").press());
    // The journal is not cleared after the destroy, so Mixer's own two entries come first.
    // First.Ping is there although its action faulted.
    EXPECT_EQ(journal(), (Entries{"Mixer.disable", "Mixer.destroy", "First.Ping", "Second.Ping"}));
    const auto errors = w.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Probe.Ping on \"First\""), std::string::npos) << errors[0];

    widget<engine::Slider>("Volume").set_value(0.9f);  // bound to the destroyed Mixer: nothing to call
    EXPECT_EQ(w.errors().size(), 1u);
}

TEST_F(Panel, ImageFillAmountIsClampedToZeroToOne) {
    auto& image = widget<engine::Image>("Fill");
    EXPECT_EQ(image.fill_amount(), 1.0f) << "1.5 in the file";
    // Exact comparison holds here, because clamping returns either a bound or the input unchanged.
    const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {2.0f, 1.0f}};
    for (const auto& [set, expected] : cases) {
        image.set_fill_amount(set);
        EXPECT_EQ(image.fill_amount(), expected) << "set " << set;
    }
}

}  // namespace
