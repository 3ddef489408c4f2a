// The character selection where the shipped garage cannot take it: a live gameplay
// HUD beside the mode buttons, a missing ad manager, and scene lists that do not
// cover the shown index.
#include "selection/character_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/custom_ads.h"
#include "app/game_types.h"
#include "frontend/ui_manager.h"
#include "gameplay/game_play_ui.h"
#include "platform/engine/type_registry.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "support/test_world.h"

namespace {

using engine_test::Files;
using engine_test::TestWorld;

struct Fixture {
    int shown = 0;  // selectedCharacter in the scene
    bool ad_manager = true;
};

// "start": the selection with three figures but prices for only two, its panels,
// an ad manager that starts no SDK, a HUD that is never created and its traffic root.
Files selection_files(const Fixture& f) {
    const std::string ads = f.ad_manager ? R"({"name": "Ads", "components": [{"type": "CustomADS"}]},)" : "";
    return {{"scenes/start.json", R"({"scene": "start", "objects": [)" + ads + R"(
        {"name": "Selection", "components": [{"type": "CharacterSelection", "fields": {
            "characters": ["Figures/A", "Figures/B", "Figures/C"], "prices": [0, 3000],
            "selectedCharacter": )" + std::to_string(f.shown) +
                                      R"(,
            "lockimage": "Ui/Lock", "buybutton": "Ui/Buy", "selectbutton": "Ui/Select",
            "Characterpanel": "Ui/Confirm", "priceone": "Ui/One", "pricetwo": "Ui/Two",
            "PaelMode": "Ui/Mode", "controlspanel": "Ui/Steering",
            "loadingtwo": "Ui/Drive", "slidertwo": "Ui/Drive/Bar"}}]},
        {"name": "Figures", "children": [{"name": "A"}, {"name": "B", "active": false}, {"name": "C", "active": false}]},
        {"name": "Ui", "children": [
            {"name": "Lock", "active": false}, {"name": "Buy", "active": false}, {"name": "Select"},
            {"name": "Confirm", "active": true}, {"name": "One", "active": false}, {"name": "Two", "active": false},
            {"name": "Mode"}, {"name": "Steering", "active": false},
            {"name": "Drive", "active": false, "children": [
                {"name": "Bar", "components": [{"type": "Slider", "fields": {"value": 0.25}}]}]}]},
        {"name": "Hud", "active": false, "components": [{"type": "GamePLayUI", "fields": {"trafficobjects": "Traffic"}}]},
        {"name": "Traffic", "active": false}
    ]})"},
            {"scenes/final.json", R"({"scene": "final", "objects": []})"}};
}

class Selection : public ::testing::Test {
protected:
    void open(const Fixture& f = {}) {
        CustomADS::instance.reset();
        GamePLayUI::instance.reset();
        UiManager::instance.reset();
        test = std::make_unique<TestWorld>((app::register_game_types(), selection_files(f)));
        world().load_scene("start");
        test->run_frames(1);
    }
    engine::World& world() { return test->world(); }
    engine::GameObject& object(const std::string& path) { return test->object(path); }
    CharacterSelection& selection() { return *object("Selection").get_component<CharacterSelection>(); }
    // Runs an operation as its button would, inside the failure boundary.
    void press(const std::string& operation) { world().call(selection(), *selection().type().operation(operation)); }
    // Makes the never-created HUD the one in GamePLayUI's slot, as a live gameplay scene would.
    void go_live_hud() { GamePLayUI::instance = object("Hud").get_component<GamePLayUI>(); }

    std::unique_ptr<TestWorld> test;
};

TEST_F(Selection, ModeButtonsSetTheLiveHudsTrafficToo) {
    const struct {
        const char* operation;
        bool traffic_before, traffic_after;
        int mode;
    } cases[] = {{"ModeOne", false, true, 0}, {"Modetwo", true, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        open();
        go_live_hud();
        object("Traffic").set_active(c.traffic_before);
        press(c.operation);
        EXPECT_EQ(object("Traffic").active_self(), c.traffic_after);
        EXPECT_EQ(world().prefs().get_int("traffic", -1), c.mode);
        EXPECT_TRUE(object("Ui/Steering").active_self());
        EXPECT_TRUE(test->errors().empty());
    }
}

TEST_F(Selection, ModeButtonsWithoutALiveHudStillChooseTheModeAndReportNothing) {
    open();
    go_live_hud();
    world().destroy(object("Hud"));  // the slot now names a HUD of a scene that is gone
    press("Modetwo");
    EXPECT_EQ(world().prefs().get_int("traffic", -1), 1);
    EXPECT_TRUE(object("Ui/Steering").active_self());
    EXPECT_TRUE(test->errors().empty());
}

TEST_F(Selection, ModeButtonsWithoutTheAdManagerChangeNothing) {
    open({.ad_manager = false});
    go_live_hud();
    press("ModeOne");
    EXPECT_FALSE(world().prefs().has_key("traffic"));
    EXPECT_FALSE(object("Ui/Steering").active_self());
    EXPECT_FALSE(object("Traffic").active_self());
    EXPECT_TRUE(test->errors().empty());
}

// A pause on the drive's loading screen holds the 10 s before the load.
TEST_F(Selection, TheDriveLoadsAfterTenSecondsOfGameTimePausesAside) {
    open();
    vehiclekit::VehicleKit::of(world()).set_mobile_controller(vehiclekit::MobileController::Tilt);
    press("touchcontrols");
    EXPECT_EQ(vehiclekit::VehicleKit::of(world()).mobile_controller(), vehiclekit::MobileController::Touch);
    EXPECT_TRUE(object("Ui/Drive").active_self());

    test->run_frames(300);
    world().set_time_scale(0.0f);
    test->run_frames(900);
    world().set_time_scale(1.0f);
    test->run_frames(299);
    EXPECT_FLOAT_EQ(object("Ui/Drive/Bar").get_component<engine::Slider>()->value(), 0.25f) << "not loading yet";
    test->run_frames(1);
    EXPECT_FLOAT_EQ(object("Ui/Drive/Bar").get_component<engine::Slider>()->value(), 0.0f) << "the load has started";
    test->run_frames(30);
    EXPECT_EQ(world().active_scene().name(), "final");
}

// A shown index the scene's lists do not cover: one error line, nothing changed or written.
TEST_F(Selection, AShownIndexWithoutAFigureOrAPriceBuysAndShowsNothing) {
    const struct {
        int shown;
        const char* operation;
    } cases[] = {
        {2, "YesBuyCHaracter"},  // a figure, no price
        {2, "unlockCharOnRwd"},  // the same purchase, 0.05 s later
        {3, "YesBuyCHaracter"},  // neither
        {3, "NextCharacter"},    // no figure to hide
        {-1, "PreviousCharacter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " on " + std::to_string(c.shown));
        open({.shown = c.shown});
        world().prefs().set_int("scoretext", 10000);
        press(c.operation);
        test->run_frames(5);

        ASSERT_EQ(test->errors().size(), 1u);
        EXPECT_NE(test->errors()[0].find("out of range"), std::string::npos) << test->errors()[0];
        EXPECT_EQ(selection().selectedCharacter, c.shown);
        EXPECT_EQ(world().prefs().get_int("scoretext"), 10000);
        for (int character = 0; character < 5; ++character)
            EXPECT_EQ(world().prefs().get_int("Character" + std::to_string(character)), character == 0 ? 1 : 0);
        EXPECT_TRUE(object("Figures/A").active_self());
        EXPECT_FALSE(object("Figures/B").active_self());
        EXPECT_FALSE(object("Figures/C").active_self());
        EXPECT_TRUE(object("Ui/Confirm").active_self());
        EXPECT_TRUE(object("Ui/Select").active_self());
    }
}

// The cash label is looked up before the balance is touched.
TEST_F(Selection, APurchaseThatCannotShowItsResultTakesNoCash) {
    open({.shown = 1});
    world().prefs().set_int("scoretext", 3000);
    press("YesBuyCHaracter");
    ASSERT_EQ(test->errors().size(), 1u);
    EXPECT_NE(test->errors()[0].find("UiManager"), std::string::npos) << test->errors()[0];
    EXPECT_EQ(world().prefs().get_int("scoretext"), 3000);
    EXPECT_EQ(world().prefs().get_int("Character1"), 0);
    EXPECT_TRUE(object("Ui/Confirm").active_self());
}

}  // namespace
