// The loading routine in the cases a scenario cannot reach: a paused clock,
// the 10 s instances, a load that cannot start, the bar after the load is done.
#include "frontend/loading_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/game_types.h"
#include "frontend/scene_names.h"
#include "gameplay/game_play_ui.h"
#include "garage/car_selection_example.h"
#include "selection/character_selection.h"
#include "support/test_world.h"

namespace {

using engine_test::Files;
using engine_test::TestWorld;

constexpr float kSceneBarValue = 0.25f;  // not 0, so the first write of the routine shows

// The scene "start" holds "Owner", a TYPE whose panel (inactive) and bar are its children;
// "empty" and the garage are there to be loaded. The HUD also gets the sound and traffic it sets up.
Files loading_files(const std::string& type, const std::string& panel_field, const std::string& slider_field) {
    const std::string hud_fields =
        type == "GamePLayUI" ? R"(, "soundbtn": "Owner/Sound", "trafficobjects": "Owner/Traffic")" : "";
    return {{"scenes/start.json", R"({"scene": "start", "objects": [
                {"name": "Owner", "components": [{"type": ")" +
                                      type + R"(", "fields": {")" + panel_field + R"(": "Owner/Panel", ")" +
                                      slider_field + R"(": "Owner/Panel/Bar")" + hud_fields + R"(}}],
                 "children": [{"name": "Panel", "active": false, "children": [
                     {"name": "Bar", "components": [{"type": "Slider", "fields": {"value": 0.25}}]}]},
                   {"name": "Sound", "components": [{"type": "AudioSource"}]}, {"name": "Traffic"}]}
            ]})"},
            {"scenes/garage.json", R"({"scene": ")" + std::string(scenes::garage) + R"(", "objects": []})"}};
}

struct LoadingWorld {
    explicit LoadingWorld(const std::string& type, const std::string& panel_field = "loading",
                          const std::string& slider_field = "slider")
        : test((app::register_game_types(), loading_files(type, panel_field, slider_field))) {}

    // Opens "start": the owner is created and started as in the game.
    engine::GameObject& open() {
        world().load_scene("start");
        return test.object("Owner");
    }
    engine::World& world() { return test.world(); }
    engine::GameObject& panel() { return test.object("Owner/Panel"); }
    engine::Slider& slider() { return *test.object("Owner/Panel/Bar").get_component<engine::Slider>(); }
    float bar() { return slider().value(); }
    std::string scene() { return world().active_scene().name(); }
    // Runs frames until the scene is active; false when it does not come within the limit.
    bool run_until_scene(std::string_view name, int limit = 60) {
        for (int i = 0; i < limit && scene() != name; ++i) test.run_frames(1);
        return scene() == name;
    }

    TestWorld test;
};

// Starts GamePLayUI's run of the routine (1.5 s, shows its panel) towards SCENE.
void start_leaving(LoadingWorld& w, engine::GameObject& owner, const std::string& scene) {
    auto& ui = *owner.get_component<GamePLayUI>();
    w.world().start_routine(ui, ui.Loading(scene));
}

TEST(LoadingBarValue, IsProgressOverNineTenthsClampedToZeroToOne) {
    const struct {
        float progress, bar;
    } cases[] = {{0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {1.0f, 1.0f}, {-0.2f, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(frontend::loading_bar_value(c.progress), c.bar) << c.progress;
}

TEST(SplashManager, SetsTheTimeScaleToOneAndLoadsTheGarageAfterOneAndAHalfSeconds) {
    LoadingWorld w("SplashManager");
    w.world().set_time_scale(0.0f);  // a pause left over would hold the splash for ever
    w.open();
    EXPECT_FLOAT_EQ(w.world().time_scale(), 1.0f);
    EXPECT_TRUE(w.panel().active_self());

    w.test.run_frames(89);
    EXPECT_FLOAT_EQ(w.bar(), kSceneBarValue);
    w.test.run_frames(1);
    EXPECT_FLOAT_EQ(w.bar(), 0.0f) << "the load starts at 1.5 s and fills the bar from its progress";
    EXPECT_TRUE(w.run_until_scene(scenes::garage, 30));
}

// Game time counted before a pause (none, or 0.5 s) still counts after it.
class PausedDelay : public testing::TestWithParam<int> {};

TEST_P(PausedDelay, HoldsAtTimeScaleZeroAndGoesOnOnceTheScaleIsBack) {
    LoadingWorld w("GamePLayUI");
    engine::GameObject& owner = w.open();
    const int frames_before_pause = GetParam();
    if (frames_before_pause == 0) w.world().set_time_scale(0.0f);
    start_leaving(w, owner, "empty");
    EXPECT_TRUE(w.panel().active_self()) << "the panel shows at once";
    w.test.run_frames(frames_before_pause);

    w.world().set_time_scale(0.0f);
    w.test.run_frames(600);
    EXPECT_FLOAT_EQ(w.bar(), kSceneBarValue);
    EXPECT_EQ(w.scene(), "start");

    w.world().set_time_scale(1.0f);
    w.test.run_frames(90 - frames_before_pause - 1);
    EXPECT_FLOAT_EQ(w.bar(), kSceneBarValue) << "still waiting";
    w.test.run_frames(1);
    EXPECT_FLOAT_EQ(w.bar(), 0.0f) << "the load has started";
    EXPECT_TRUE(w.run_until_scene("empty"));
}

INSTANTIATE_TEST_SUITE_P(LoadingScreen, PausedDelay, testing::Values(0, 30));

TEST(LoadingScreen, LeavesTheBarAndThePanelAloneOnceTheLoadIsDone) {
    LoadingWorld w("GamePLayUI");
    engine::GameObject& owner = w.open();
    // Kept across the load, the owner outlives it, so the routine's last steps run.
    w.world().keep_across_loads(owner);
    start_leaving(w, owner, "empty");
    ASSERT_TRUE(w.run_until_scene("empty", 200));

    w.slider().set_value_without_notify(0.3f);
    w.test.run_frames(1);
    EXPECT_FLOAT_EQ(w.bar(), 0.3f);
    EXPECT_EQ(w.world().running_routines(), 1u) << "one more frame before it ends";
    w.test.run_frames(1);
    EXPECT_EQ(w.world().running_routines(), 0u);
    EXPECT_FLOAT_EQ(w.bar(), 0.3f);
    EXPECT_TRUE(w.panel().active_self()) << "the new scene, not the routine, replaces the panel";
}

TEST(LoadingScreen, ALoadThatCannotStartLeavesThePanelShownAndLogsOneError) {
    LoadingWorld w("GamePLayUI");
    start_leaving(w, w.open(), "no such scene");
    w.test.run_frames(300);
    ASSERT_EQ(w.test.errors().size(), 1u);
    EXPECT_NE(w.test.errors()[0].find("no such scene"), std::string::npos) << w.test.errors()[0];
    EXPECT_TRUE(w.panel().active_in_hierarchy());
    EXPECT_FLOAT_EQ(w.bar(), kSceneBarValue);
    EXPECT_EQ(w.world().running_routines(), 0u);
    EXPECT_EQ(w.scene(), "start");
}

// The drive instances: their caller shows the panel, and they wait 10 s.
struct DriveInstance {
    const char* type;
    const char* panel_field;
    const char* slider_field;
    std::function<engine::Routine(engine::GameObject&)> start;
};

void PrintTo(const DriveInstance& instance, std::ostream* out) { *out << instance.type; }

class TenSecondDelay : public testing::TestWithParam<DriveInstance> {};

TEST_P(TenSecondDelay, ShowsNoPanelAndKeepsTheSceneBarValueUntilTheLoadStarts) {
    const DriveInstance& instance = GetParam();
    LoadingWorld w(instance.type, instance.panel_field, instance.slider_field);
    engine::GameObject& owner = w.open();
    w.world().start_routine(*owner.components().front(), instance.start(owner));

    w.test.run_frames(599);
    EXPECT_FALSE(w.panel().active_self());
    EXPECT_FLOAT_EQ(w.bar(), kSceneBarValue);
    EXPECT_EQ(w.scene(), "start");
    w.test.run_frames(1);
    EXPECT_FLOAT_EQ(w.bar(), 0.0f) << "the load has started at 10 s";
    EXPECT_TRUE(w.run_until_scene("empty"));
}

INSTANTIATE_TEST_SUITE_P(
    LoadingScreen, TenSecondDelay,
    testing::Values(DriveInstance{"CarSelectionExample", "Loadingscreenn", "sliderloading",
                                  [](engine::GameObject& o) {
                                      return o.get_component<CarSelectionExample>()->Loading("empty");
                                  }},
                    DriveInstance{"CharacterSelection", "loadingtwo", "slidertwo",
                                  [](engine::GameObject& o) {
                                      return o.get_component<CharacterSelection>()->Loadingtwo("empty");
                                  }}),
    [](const testing::TestParamInfo<DriveInstance>& info) { return std::string(info.param.type); });

}  // namespace
