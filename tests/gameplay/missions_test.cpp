// Missions in rotation, their check-point chains, the life bar and its pickups,
// on a small level: five missions, each a chain one longer than it needs.
#include <gtest/gtest.h>

#include <string>

#include "app/game_types.h"
#include "gameplay/mission_triggers.h"
#include "gameplay/random_mission.h"
#include "platform/engine/asset_error.h"
#include "platform/engine/audio.h"
#include "platform/engine/physics.h"
#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

// The number of check-points that wins each mission, indexed by mission number. These values must
// agree with the ones randomMission uses, since the tests count their enters by them.
constexpr int kWins[] = {5, 7, 9, 14, 23};
constexpr int kFps = 60;

// Both the scene builder and the tests get their paths here, so the links in the scene and the
// lookups can't drift apart.
std::string checkpoint_path(int mission, int index) {
    return "Missions/M" + std::to_string(mission) + "/C" + std::to_string(index);
}

// The extra text is appended as it stands, so it must bring its own leading comma; the callers
// also put the bracket that closes the component list in it.
std::string trigger_volume(const std::string& more_components) {
    return R"({"type": "BoxCollider", "fields": {"isTrigger": true}})" + more_components;
}

std::string level_scene() {
    std::string missions;
    for (int m = 0; m < 5; ++m) {
        std::string chain;
        const int length = kWins[m] + 1;
        for (int c = 0; c < length; ++c) {
            // The last check-point of a chain leads to End. Mission 0 needs 5, so it has C0 to C5,
            // and C5 points to "Missions/M0/End".
            const std::string next =
                c + 1 < length ? checkpoint_path(m, c + 1) : "Missions/M" + std::to_string(m) + "/End";
            // Only C0 starts active; the others wait for the one before them to show them. The
            // trailing comma is valid JSON because the End object always follows the chain.
            chain += R"({"name": "C)" + std::to_string(c) + R"(", "active": )" + (c == 0 ? "true" : "false") +
                     R"(, "components": [)" +
                     trigger_volume(R"(, {"type": "GPmission", "fields": {"nxtObj": ")" + next + R"("}}])") +
                     R"(, "children": [{"name": "Marker"}]}, )";
        }
        missions += std::string(m ? ", " : "") + R"({"name": "M)" + std::to_string(m) + R"(", "children": [)" + chain +
                    R"({"name": "End", "active": false}]})";
    }
    return R"({"scene": "level", "objects": [
      {"name": "Missions", "children": [)" +
           missions + R"(]},
      {"name": "Win", "active": false}, {"name": "Lost", "active": false}, {"name": "Failed", "active": false},
      {"name": "Life", "components": [{"type": "Image"}]},
      {"name": "Cam", "components": [{"type": "AudioListener"}]},
      {"name": "Pickup", "components": [)" +
           trigger_volume(R"(, {"type": "healthIncrease"}])") + R"(},
      {"name": "Water", "components": [)" +
           trigger_volume(R"(, {"type": "LevelFailed", "fields": {"Levelfailed": "Failed", "Playercam": "Cam"}}])") +
           R"(},
      {"name": "Mission", "components": [{"type": "randomMission", "fields": {
        "missionsCall": ["Missions/M0", "Missions/M1", "Missions/M2", "Missions/M3", "Missions/M4"],
        "gameCompDia": "Win", "gameFailedDia": "Lost", "imgLife": "Life"}}]},
      {"name": "Car", "tag": "Player"}, {"name": "Cone", "tag": "Untagged"}
    ]})";
}

class Level : public ::testing::Test {
protected:
    // missionNo, chkPointNo and isCompleted are static, so they are reset before each world is
    // built. The tests rely on it: the first load of each must give mission 1.
    Level()
        : test((app::register_game_types(), engine::TypeRegistry::global().reset_class_fields(),
                engine_test::Files{{"scenes/level.json", level_scene()}})) {}

    // Components start within the load, at the game time of the frame before.
    void load() { test.world().load_scene("level"); }
    // The object named `visitor` enters the trigger at `path`; the enter is dispatched in the next frame.
    void enter(const std::string& path, const std::string& visitor = "Car") {
        auto* volume = test.object(path).get_component<engine::BoxCollider>();
        // A fatal check in a helper leaves only the helper; the calling test goes on with its next
        // line.
        ASSERT_NE(volume, nullptr) << path;
        test.world().physics().queue_trigger_enter(*volume, test.object(visitor));
        test.run_frames(1);
    }
    float life() { return test.object("Life").get_component<engine::Image>()->fill_amount(); }
    void set_life(float fill) { test.object("Life").get_component<engine::Image>()->set_fill_amount(fill); }
    bool active(const std::string& path) { return test.object(path).active_self(); }
    // Returns -1 when no mission is shown and -2 when more than one is, so comparing with a
    // mission number also proves that the others are hidden.
    int shown_mission() {
        int shown = -1;
        for (int m = 0; m < 5; ++m)
            if (active("Missions/M" + std::to_string(m))) shown = shown == -1 ? m : -2;
        return shown;
    }
    void seconds(double s) { test.run_frames(static_cast<int>(s * kFps)); }

    TestWorld test;
};

TEST_F(Level, MissionsFollowInRotationAcrossLoadsStartingWithMissionOne) {
    // The number moves on before it is used and wraps after 4, so mission 0 comes up fifth and the
    // sixth load is back at 1.
    const int expected[] = {1, 2, 3, 4, 0, 1};
    for (int mission : expected) {
        load();
        EXPECT_EQ(shown_mission(), mission);
        EXPECT_EQ(randomMission::missionNo, mission);
        EXPECT_EQ(randomMission::chkPointNo, 0);
    }
}

TEST_F(Level, EachMissionIsWonAtExactlyItsCountOnceAndTheDialogFollowsAtTheNextFrame) {
    for (int load_number = 0; load_number < 5; ++load_number) {
        load();
        const int mission = randomMission::missionNo;
        SCOPED_TRACE("mission " + std::to_string(mission));
        // Stops one check-point short: for mission 1, which needs 7, it enters C0 to C5 and leaves
        // C6 to win.
        for (int c = 0; c < kWins[mission] - 1; ++c) enter(checkpoint_path(mission, c));
        EXPECT_FALSE(active("Win"));

        // The enter is dispatched in the physics step; the watcher sees the win in the same frame's updates.
        enter(checkpoint_path(mission, kWins[mission] - 1));
        EXPECT_EQ(randomMission::chkPointNo, kWins[mission]);
        EXPECT_TRUE(active("Win"));
        // The flag is already down again by the end of the frame that showed the dialog, so one
        // win can't open it twice.
        EXPECT_FALSE(randomMission::isCompleted);

        // Hidden by hand, because a dialog left open would mask a second win at the next
        // check-point.
        test.object("Win").set_active(false);
        enter(checkpoint_path(mission, kWins[mission]));
        EXPECT_EQ(randomMission::chkPointNo, kWins[mission] + 1);
        EXPECT_FALSE(active("Win")) << "a check-point past the count does not win again";
        EXPECT_TRUE(active("Missions/M" + std::to_string(mission) + "/End"));
    }
}

TEST_F(Level, PassingACheckpointSwitchesItOffAndItsMarkerAndShowsTheNext) {
    load();  // mission 1
    // At a full bar the refill would be clamped away; from 0.5 the tenth that a check-point gives
    // can be seen.
    set_life(0.5f);
    enter(checkpoint_path(1, 0));
    EXPECT_FALSE(active(checkpoint_path(1, 0)));
    // Reads the marker's own switch, so it must have been turned off itself and not merely be
    // hidden with its parent.
    EXPECT_FALSE(active(checkpoint_path(1, 0) + "/Marker"));
    EXPECT_FALSE(test.object(checkpoint_path(1, 0)).get_component<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(active(checkpoint_path(1, 1)));
    EXPECT_FLOAT_EQ(life(), 0.6f);
}

TEST_F(Level, AMissionNumberOutsideTheTableIsNeverWon) {
    load();
    // Changed after the load, so mission 1's chain is still the one on show. All 8 of its
    // check-points are then passed, one more than its count, without a win.
    randomMission::missionNo = 7;
    for (int c = 0; c < kWins[1] + 1; ++c) enter(checkpoint_path(1, c));
    EXPECT_FALSE(active("Win"));
}

TEST_F(Level, TheBarDrainsATenthEveryFiveSecondsAndEmptiesAtFiftyAndStops) {
    load();
    // 299 frames, one short of the first drain; components start at the load's game time, so the
    // drain falls on frame 300.
    seconds(5.0 - 1.0 / kFps);
    EXPECT_FLOAT_EQ(life(), 1.0f);
    seconds(1.0 / kFps);
    EXPECT_NEAR(life(), 0.9f, 1e-6);
    // At 45 s nine drains have been taken, leaving about 0.1. The tolerance allows for the
    // rounding that builds up in repeated float steps.
    seconds(40.0);
    EXPECT_NEAR(life(), 0.1f, 1e-6);
    EXPECT_FALSE(active("Lost"));
    seconds(5.0);
    // Compared exactly: the tenth drain must leave a true zero, not a small rounding remainder.
    EXPECT_EQ(life(), 0.0f);
    EXPECT_TRUE(active("Lost"));
    EXPECT_EQ(test.world().pending_timed_calls(), 0u) << "no drain after the empty bar";
}

TEST_F(Level, WinningDoesNotStopTheDrain) {
    load();
    for (int c = 0; c < kWins[1]; ++c) enter(checkpoint_path(1, c));
    ASSERT_TRUE(active("Win"));
    // A full bar lasts 50 s, so 120 s is more than enough to empty it if the drain goes on after
    // the win.
    seconds(120.0);
    EXPECT_TRUE(active("Lost"));
}

TEST_F(Level, RefillsAreClampedAtAFullBar) {
    load();
    enter(checkpoint_path(1, 0));
    EXPECT_EQ(life(), 1.0f);
    enter("Pickup");
    EXPECT_EQ(life(), 1.0f);
}

TEST_F(Level, APickupRefillsAndComesBackFiveSecondsLaterToBeTakenAgain) {
    load();
    set_life(0.5f);
    enter("Pickup");
    EXPECT_FLOAT_EQ(life(), 0.6f);
    EXPECT_FALSE(active("Pickup"));
    // The pickup was taken on frame 1, so these 299 frames end on frame 300, where the bar drains
    // from 0.6 to 0.5. The pickup returns one frame later, on frame 301, and taking it again gives
    // 0.6.
    seconds(5.0 - 1.0 / kFps);
    EXPECT_FALSE(active("Pickup"));
    seconds(1.0 / kFps);
    EXPECT_TRUE(active("Pickup"));
    enter("Pickup");
    EXPECT_NEAR(life(), 0.6f, 1e-6) << "0.6, less the drain at 5 s, plus this pickup";
}

TEST_F(Level, AFailureZoneShowsThePanelAndSilencesTheCameraWhileTheDrainGoesOn) {
    load();
    enter("Water");
    EXPECT_TRUE(active("Failed"));
    EXPECT_FALSE(test.object("Cam").get_component<engine::AudioListener>()->enabled());
    EXPECT_FALSE(active("Lost"));
    seconds(5.0);
    EXPECT_NEAR(life(), 0.9f, 1e-6);
}

TEST_F(Level, ObjectsNotTaggedPlayerPassEveryTriggerWithoutEffect) {
    load();
    set_life(0.5f);
    for (const std::string& path : {checkpoint_path(1, 0), std::string("Pickup"), std::string("Water")})
        enter(path, "Cone");
    EXPECT_EQ(randomMission::chkPointNo, 0);
    EXPECT_TRUE(active(checkpoint_path(1, 0)));
    EXPECT_TRUE(active("Pickup"));
    EXPECT_FALSE(active("Failed"));
    EXPECT_TRUE(test.object("Cam").get_component<engine::AudioListener>()->enabled());
    EXPECT_FLOAT_EQ(life(), 0.5f);
}

// A scene fault found when the trigger is entered: it is logged, and nothing has changed.
TEST_F(Level, ATriggerThatCannotDoAllItsWorkDoesNone) {
    load();
    set_life(0.5f);
    // The references are cleared after the load, so the fault can surface only when the trigger is
    // entered.
    test.object(checkpoint_path(1, 0)).get_component<GPmission>()->nxtObj.reset();
    test.object("Water").get_component<LevelFailed>()->Levelfailed.reset();
    enter(checkpoint_path(1, 0));
    enter("Water");
    // One error for each trigger. The checks below show that nothing is changed before everything
    // needed is found: a check-point that switched itself off first would leave the chain with no
    // next one to enter.
    EXPECT_EQ(test.errors().size(), 2u);
    EXPECT_TRUE(active(checkpoint_path(1, 0)));
    EXPECT_TRUE(active(checkpoint_path(1, 0) + "/Marker"));
    EXPECT_TRUE(test.object(checkpoint_path(1, 0)).get_component<engine::BoxCollider>()->enabled());
    EXPECT_EQ(randomMission::chkPointNo, 0);
    EXPECT_FLOAT_EQ(life(), 0.5f);
    EXPECT_TRUE(test.object("Cam").get_component<engine::AudioListener>()->enabled());
}

TEST(CheckpointRefusals, ACheckpointWithoutItsVolumeOrMarkerIsRefusedAtLoadNamingIt) {
    app::register_game_types();
    struct Case {
        const char* checkpoint;
        const char* message;
    };
    // Each check-point lacks just one thing: Gate 3 has a marker but no volume, Gate 4 a volume
    // but no marker, so each message can be tied to its own cause.
    const Case cases[] = {
        {R"({"name": "Gate 3", "components": [{"type": "GPmission"}], "children": [{"name": "Marker"}]})",
         R"(GPmission: the check-point "Gate 3" needs a BoxCollider, its trigger volume)"},
        {R"({"name": "Gate 4", "components": [{"type": "BoxCollider"}, {"type": "GPmission"}]})",
         R"(GPmission: the check-point "Gate 4" needs a child, its marker, to switch off with it)"},
    };
    for (const Case& c : cases) {
        // A refused load ends in an exception, so each case gets a world of its own.
        TestWorld w{{{"scenes/gates.json", std::string(R"({"scene": "gates", "objects": [)") + c.checkpoint + "]}"}}};
        try {
            w.world().load_scene("gates");
            ADD_FAILURE() << "loaded: " << c.checkpoint;
        } catch (const engine::AssetError& e) {
            const std::string text = e.what();
            // The path stops before the component's index, because GPmission is component 0 in the
            // first case and 1 in the second.
            EXPECT_NE(text.find("gates.json:/objects/0/components/"), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }
}

}  // namespace
