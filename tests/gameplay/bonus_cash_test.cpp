// Bonus cash: amounts, the pop-up's timing, the stored balance as the base of
// every bonus, and the counter that outlives its scene.
#include "gameplay/bonus_cash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "app/game_types.h"
#include "platform/engine/physics.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "progress/keys.h"
#include "support/test_world.h"

namespace {

using engine_test::TestWorld;

// The timings below hold as long as one frame of the test world advances game time by 1/60 s.
constexpr int kFps = 60;

// The score becomes the component's own field, the amount a bonus builds on when no balance is
// stored. The pop-up starts hidden in two different ways: the Popup text is a disabled component,
// the Dollar picture an inactive object. Only Car carries the Player tag.
std::string road_scene(int score) {
    return R"({"scene": "road", "objects": [
      {"name": "Counter", "components": [{"type": "Canvas"}, {"type": "CollisionDetecttwo", "fields": {
         "bonusPoints": "Counter/Bonus", "score": )" +
           std::to_string(score) + R"(, "textactive": "Counter/Popup",
         "totalScore": "Counter/Total", "imagedollar": "Counter/Dollar"}}],
       "children": [{"name": "Bonus", "components": [{"type": "Text"}]},
                    {"name": "Popup", "components": [{"type": "Text", "enabled": false}]},
                    {"name": "Total", "components": [{"type": "Text"}]},
                    {"name": "Dollar", "active": false}]},
      {"name": "Volume", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                        {"type": "CollisionDestruction"}]},
      {"name": "Car", "tag": "Player"}, {"name": "Cone"}
    ]})";
}

struct Road {
    // The comma expression registers the types and resets the class fields before the world is
    // built, because CollisionDetecttwo::instance is static and would otherwise carry over from
    // the test before. The scene isn't loaded here, so that a test can store a balance first.
    explicit Road(int score = 0)
        : test((app::register_game_types(), engine::TypeRegistry::global().reset_class_fields(),
                engine_test::Files{{"scenes/road.json", road_scene(score)}})) {}

    void load() { test.world().load_scene("road"); }
    // The enter is only queued, and the frame run here dispatches it. That frame starts the
    // bonus's clock: payment falls 30 frames after enter() returns, and hiding 90 frames after.
    void enter(const std::string& visitor = "Car") {
        test.world().physics().queue_trigger_enter(*test.object("Volume").get_component<engine::BoxCollider>(),
                                                   test.object(visitor));
        test.run_frames(1);
    }
    // Adding 0.5 rounds to the nearest frame. Without it a product such as (0.5 - 1/60) * 60,
    // which may come out just under 29, would be cut to 28 and shift every later check by a frame.
    void seconds(double s) { test.run_frames(static_cast<int>(s * kFps + 0.5)); }
    std::string text(const std::string& label) {
        return test.object("Counter/" + label).get_component<engine::Text>()->text;
    }
    // True if either half of the pop-up shows, so a false result proves that both are hidden.
    bool popup_shown() {
        return test.object("Counter/Popup").get_component<engine::Text>()->enabled() ||
               test.object("Counter/Dollar").active_self();
    }
    // The default of -1 tells "nothing was ever stored" from a stored zero, which is how the tests
    // prove that no bonus was paid.
    std::int32_t balance() { return test.prefs().get_int(progress::keys::scoretext, -1); }

    TestWorld test;
};

// Road is a public base with its default scene score of 0, so test bodies call its helpers
// directly and can pass *this where a Road is wanted.
class Bonus : public ::testing::Test, public Road {};

TEST_F(Bonus, ABonusShowsTheTextAtOnceThenAddsTenAfterHalfASecondAndHidesAtOneAndAHalf) {
    test.prefs().set_int(progress::keys::scoretext, 100);
    load();
    EXPECT_EQ(text("Total"), "100");
    enter();
    EXPECT_TRUE(test.object("Counter/Popup").get_component<engine::Text>()->enabled());
    EXPECT_FALSE(test.object("Counter/Dollar").active_self());
    // This runs 29 frames, one short of the payment; the single frame that follows completes the
    // half second.
    seconds(0.5 - 1.0 / kFps);
    EXPECT_EQ(balance(), 100);
    seconds(1.0 / kFps);
    EXPECT_TRUE(test.object("Counter/Dollar").active_self());
    // The Bonus label shows the balance the bonus was added to, not the amount earned: 100 here,
    // while the total reads 110.
    EXPECT_EQ(text("Bonus"), "100");
    EXPECT_EQ(text("Total"), "110");
    EXPECT_EQ(balance(), 110);
    seconds(1.0 - 1.0 / kFps);
    EXPECT_TRUE(popup_shown());
    seconds(1.0 / kFps);
    EXPECT_FALSE(popup_shown());
}

TEST_F(Bonus, TwoBonusesApartAddTwentyAndTheFirstHidingHidesThePopup) {
    test.prefs().set_int(progress::keys::scoretext, 100);
    load();
    enter();
    // 11 frames here and the one inside enter() put the second bonus 12 frames, 0.2 s, after the
    // first.
    seconds(0.2 - 1.0 / kFps);
    enter();
    // 77 frames lead to frame 89 after the first bonus. The second was paid at frame 42, and its
    // own 1.5 s would last until frame 102, yet the pop-up goes at frame 90.
    seconds(1.3 - 1.0 / kFps);
    EXPECT_EQ(balance(), 120);
    EXPECT_EQ(text("Bonus"), "110");
    EXPECT_EQ(text("Total"), "120");
    seconds(1.0 / kFps);
    EXPECT_FALSE(popup_shown()) << "1.5 s after the first bonus";
}

// A rewarded advert pays while the counter lives: the next bonus adds to what is stored.
TEST_F(Bonus, CashCreditedElsewhereBetweenBonusesIsKept) {
    test.prefs().set_int(progress::keys::scoretext, 100);
    load();
    enter();
    seconds(0.5);
    ASSERT_EQ(balance(), 110);
    // The stored value changes behind the living counter's back. A counter that added to its own
    // remembered 110 would write 120 and lose the 500 credited here.
    test.prefs().set_int(progress::keys::scoretext, 610);
    enter();
    seconds(0.5);
    EXPECT_EQ(balance(), 620);
    EXPECT_EQ(text("Bonus"), "610");
    EXPECT_EQ(text("Total"), "620");
    EXPECT_EQ(test.world().active_scene().find("Counter"), nullptr) << "the counter is kept, not in the scene";
}

TEST_F(Bonus, AnObjectNotTaggedPlayerEarnsNothing) {
    load();
    enter("Cone");
    // Two seconds cover the whole 1.5 s course of a bonus, so a late payment would be caught too.
    seconds(2.0);
    EXPECT_EQ(balance(), -1);
    EXPECT_FALSE(popup_shown());
}

TEST_F(Bonus, TheCounterOutlivesItsSceneAndTheNewestOneIsTheInstance) {
    load();
    CollisionDetecttwo* first = CollisionDetecttwo::instance.get();
    ASSERT_NE(first, nullptr);
    test.world().load_scene("empty");
    EXPECT_EQ(CollisionDetecttwo::instance.get(), first);
    CollisionDetecttwo::instance->Incre();
    seconds(0.5);
    EXPECT_EQ(balance(), 10);
    load();
    EXPECT_NE(CollisionDetecttwo::instance.get(), first);
    // Handing over the instance doesn't destroy the older counter on the spot; no frame has run
    // since the reload.
    EXPECT_TRUE(first->alive());
}

// Counts the object itself and all its descendants, so a child left behind under a kept root shows
// up as well as a left-over root.
std::size_t objects_under(const engine::GameObject& object) {
    std::size_t n = 1;
    for (const auto& child : object.children()) n += objects_under(*child);
    return n;
}

// Each reload keeps a new counter. The one it takes over from draws nothing more and
// goes once the bonus it had in flight is paid, so a hundred restarts keep what one
// does, and the one total shown is the balance.
TEST_F(Bonus, ReloadsKeepOneCounterShownAndPayTheBonusInFlight) {
    const auto kept_objects = [&] {
        std::size_t n = 0;
        for (const auto& root : test.world().kept_scene().roots()) n += objects_under(*root);
        return n;
    };
    load();
    const std::size_t after_one = kept_objects();
    for (int restart = 1; restart <= 100; ++restart) {
        // One round takes 1 + 12 frames before the reload and 24 after it, so the payment at frame
        // 30 falls to the counter that was replaced. The last second passes frame 90, when its
        // pop-up is due to hide.
        enter();
        seconds(0.2);
        load();  // before the bonus is paid
        seconds(0.4);
        ASSERT_EQ(balance(), restart * 10);
        // The new counter's label must show a payment that the old counter made.
        EXPECT_EQ(CollisionDetecttwo::instance->totalScore->text, std::to_string(restart * 10));
        seconds(1.0);
    }
    EXPECT_EQ(kept_objects(), after_one);
    int shown = 0;
    for (const auto& root : test.world().kept_scene().roots()) shown += root->active_in_hierarchy() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

// What the skid marks do when a trail's second mark is laid.
void new_skid_trail(Road& road) {
    // The kit is called directly and no trigger enter is queued, so any bonus that follows comes
    // from the skid trail alone.
    engine::World& world = road.test.world();
    vehiclekit::VehicleKit::of(world).new_skid_trail(world,
                                                     *road.test.object("Volume").get_component<engine::BoxCollider>());
}

TEST_F(Bonus, EachNewSkidTrailIsOneBonus) {
    load();
    new_skid_trail(*this);
    seconds(0.5);
    EXPECT_EQ(balance(), 10);
    new_skid_trail(*this);
    // The third trail is laid 0.3 s after the second, before that one is paid. Both waits run side
    // by side, and 0.5 s later the balance is 10 + 10 + 10 = 30.
    seconds(0.3);
    new_skid_trail(*this);
    seconds(0.5);
    EXPECT_EQ(balance(), 30);
    EXPECT_TRUE(test.errors().empty());
}

TEST_F(Bonus, ASkidTrailWithTheCounterGoneIsReportedAndEarnsNothing) {
    load();
    test.world().destroy(CollisionDetecttwo::instance->game_object());
    // A frame passes between the destruction and the trail, so the kit finds no counter to pay.
    test.run_frames(1);
    new_skid_trail(*this);
    seconds(1.0);
    EXPECT_EQ(balance(), -1);
    ASSERT_EQ(test.errors().size(), 1u);
    EXPECT_NE(test.errors()[0].find("new skid trail"), std::string::npos) << test.errors()[0];
}

struct Start {
    const char* name;
    std::optional<std::int32_t> stored;
    int scene_score;
    std::int32_t after_one_bonus;
};

// GoogleTest calls this to print the parameter, so a failure shows the case's name instead of raw
// bytes.
void PrintTo(const Start& s, std::ostream* out) { *out << s.name; }

class FirstBonus : public ::testing::TestWithParam<Start> {};

TEST_P(FirstBonus, AddsTenToTheStoredBalanceOrToTheSceneValueWhenNoneIsStored) {
    const Start& s = GetParam();
    Road w(s.scene_score);
    // Stored before the load, because the counter already shows the balance once the scene is
    // loaded. An empty optional leaves the key unwritten, which isn't the same as storing 0.
    if (s.stored) w.test.prefs().set_int(progress::keys::scoretext, *s.stored);
    w.load();
    w.enter();
    w.seconds(0.5);
    EXPECT_EQ(w.balance(), s.after_one_bonus);
}

constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();

// A stored 0 gives 0 + 10 = 10, not 260, so zero counts as a balance. With kTop - 5 stored, adding
// 10 would pass the largest 32-bit value by 5, and the sum must stop at kTop instead of wrapping
// to a negative balance.
INSTANTIATE_TEST_SUITE_P(Balances, FirstBonus,
                         ::testing::Values(Start{"none_stored_scene_zero", std::nullopt, 0, 10},
                                           Start{"none_stored_scene_250", std::nullopt, 250, 260},
                                           Start{"stored_zero_beats_scene", 0, 250, 10},
                                           Start{"negative_balance", -25, 0, -15},
                                           Start{"near_the_top_stays_at_the_top", kTop - 5, 0, kTop}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
