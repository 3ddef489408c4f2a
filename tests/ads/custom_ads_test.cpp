// The ad manager where a scenario cannot look: a second ad manager, the SDK's part of the
// native slots, and the set-up ending at a failing step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_visibility.h"
#include "ads_game.h"
#include "platform/engine/world.h"

namespace {

using ads_test::AdsGame;

TEST_F(AdsGame, TheAdManagerThatStartedLastIsInTheInstanceSlot) {
    start(1);
    CustomADS& first = ads();
    engine::GameObject& object = session.world().create_object("Second Ads Manager");
    CustomADS& second = object.add_component<CustomADS>();
    run(1);
    EXPECT_EQ(CustomADS::instance.get(), &second);
    // Without start_init it sets nothing up, and its own slots stay empty.
    EXPECT_EQ(sdk().count("initialize"), 1);
    EXPECT_NE(first.bannerAdView, nullptr);
    EXPECT_EQ(second.bannerAdView, nullptr);
    EXPECT_EQ(second.nativeAdView3, nullptr);
}

TEST_F(AdsGame, PanelComponentsDoNothingBeforeAnyAdManagerStarts) {
    // The splash is not open, so no ad manager has started.
    engine::GameObject& panel = session.world().create_object("Panel");
    panel.add_component<diaEnableAd>();
    panel.add_component<diaDisableAd>();
    panel.set_active(false);
    panel.set_active(true);
    EXPECT_EQ(logged("N3"), 0);
    EXPECT_EQ(sdk().journal(), std::vector<std::string>{});
}

TEST_F(AdsGame, RequestNativeMakesFourHiddenCornerViewsWithTheirColours) {
    start(1);
    struct Slot {
        int position;
        admediation::Color colour;
    };
    const Slot slots[] = {
        {9, {1.0f, 0.0f, 0.0f, 1.0f}},
        {12, {0.0f, 0.0f, 1.0f, 1.0f}},
        {33, {0.0f, 1.0f, 0.0f, 1.0f}},
        {36, {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}},
    };
    for (int k = 1; k <= 4; ++k) {
        const auto view = sdk().native(k);
        ASSERT_TRUE(view) << k;
        const Slot& want = slots[k - 1];
        EXPECT_EQ(view->layout.position, want.position) << k;
        EXPECT_EQ(view->layout.offset_x, 0) << k;
        EXPECT_EQ(view->layout.offset_y, 0) << k;
        EXPECT_EQ(view->layout.width, 600) << k;
        EXPECT_EQ(view->layout.height, 500) << k;
        EXPECT_EQ(view->layout.background, want.colour) << k;
        EXPECT_FALSE(view->shown) << k;
    }
    EXPECT_FALSE(sdk().native(5));
}

TEST_F(AdsGame, TheBottomPairGoesSlotThreeFirst) {
    start(1);
    const auto last_two = [this] {
        const std::vector<std::string>& calls = sdk().journal();
        return std::vector<std::string>(calls.end() - 2, calls.end());
    };
    ads().LeftAdsShow();
    EXPECT_EQ(last_two(), (std::vector<std::string>{"native3.load", "native4.load"}));
    ads().LeftAdsHide();
    EXPECT_EQ(last_two(), (std::vector<std::string>{"native3.hide", "native4.hide"}));
}

// After a successful initialisation: a fault in an unguarded step ends the set-up there
// (one error line from the SDK's handler boundary); one inside a guarded block ends only
// that block. A game of its own for each fault.
TEST(AdSetUp, StopsAfterInitialisationAtAnUnguardedFailingStep) {
    struct Case {
        const char* fault;
        std::vector<int> counts;  // banner.load, interstitial.load, native1.create, native4.create, appopen.load
        bool rewarded_hooked;
        int error_lines;
    };
    const Case cases[] = {
        {"user_age", {0, 0, 0, 0, 0}, false, 1},      {"banner.create", {0, 0, 0, 0, 0}, false, 1},
        {"banner.load", {1, 0, 0, 0, 0}, false, 1},   {"interstitial.load", {1, 1, 0, 0, 0}, false, 1},
        {"native2.create", {1, 1, 1, 0, 1}, true, 0}, {"appopen.load", {1, 1, 1, 1, 1}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        app::Session game(ads_test::quiet_game());
        admediation::Simulation& sim = game.ads();
        sim.fault(c.fault);
        game.start();
        game.world().run_frame();
        sim.extra_reward();
        game.world().run_frame();
        const std::vector<int> counts{sim.count("banner.load"), sim.count("interstitial.load"),
                                      sim.count("native1.create"), sim.count("native4.create"),
                                      sim.count("appopen.load")};
        EXPECT_EQ(counts, c.counts);
        int rewards = 0, errors = 0;
        for (const engine::LogLine& line : game.log_lines().lines()) {
            rewards += line.text == "[Adlyne] Rewarded ad received reward";
            errors += line.level == engine::LogLevel::Error;
        }
        EXPECT_EQ(rewards, c.rewarded_hooked ? 1 : 0);
        EXPECT_EQ(errors, c.error_lines);
    }
}

// An SDK event handler's fault goes through the world's failure boundary, which names it.
TEST(AdSetUp, AFaultInAnEventHandlerNamesTheAdManagerAndTheHandler) {
    app::Session game(ads_test::quiet_game());
    game.ads().fault("user_age");
    game.start();
    game.world().run_frame();
    std::vector<std::string> errors;
    for (const engine::LogLine& line : game.log_lines().lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    EXPECT_EQ(errors, (std::vector<std::string>{"fault in CustomADS.OnSdkInitialized on \"Ads Manager\": AdMediation: "
                                                "user_age failed (injected fault)"}));
}

}  // namespace
