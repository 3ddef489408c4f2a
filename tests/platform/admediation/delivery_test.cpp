// Events reach the game only from deliver_events, in the order they happened.
#include <gtest/gtest.h>

#include <stdexcept>

#include "simulation_fixture.h"

namespace admediation::testing {
namespace {

class Delivery : public SimulationTest {};

TEST_F(Delivery, EventsDueByNowArriveInTimeOrderAcrossChannels) {
    sim.set_fill(Channel::Interstitial, Fill::On);
    sim.set_fill(Channel::Banner, Fill::On);
    initialize_now();
    listen("interstitial", sim.interstitial());
    BannerView& banner = sim.create_banner(BannerSize::Standard, kTop + kCentre);
    listen("banner", banner);

    now = 0.05;
    banner.load();  // completes at 0.25
    now = 0.0;
    sim.interstitial().load();  // completes at 0.2
    now = 0.1;
    sim.interstitial().show();  // nothing loaded yet: fails at once

    frame_at(0.1);
    EXPECT_EQ(take_heard(), Heard{"interstitial open_failed: " + kNotLoaded});
    frame_at(1.0);
    EXPECT_EQ(take_heard(), (Heard{"interstitial loaded", "banner loaded"}));
}

TEST_F(Delivery, ARequestMadeByAHandlerCompletesInALaterDelivery) {
    sim.set_fill(Channel::Interstitial, Fill::On);
    listen_initialized();
    listen("interstitial", sim.interstitial());
    sim.initialized.subscribe([&](bool, const AdError&) { sim.interstitial().load(); });
    sim.initialize();

    frame_at(5.0);  // the load, asked at 5.0, is not due until 5.2
    EXPECT_EQ(take_heard(), Heard{"initialized true: no error (code 0)"});
    frame_at(5.2);
    EXPECT_EQ(take_heard(), Heard{"interstitial loaded"});
}

TEST_F(Delivery, AHandlerThatThrowsIsReportedAndTheRestOfTheDeliveryGoesOn) {
    sim.set_fill(Channel::Interstitial, Fill::On);
    initialize_now();
    sim.fault("banner.create");
    // As the game's start-up handler does: a failing step ends the handler.
    sim.interstitial().loaded.subscribe([&](Advert) {
        sim.create_banner(BannerSize::Standard, kTop + kCentre);
        heard.emplace_back("not reached");
    });
    listen("interstitial", sim.interstitial());
    listen("appopen", sim.app_open());
    sim.interstitial().load();
    sim.app_open().load();

    frame_at(1.0);

    EXPECT_EQ(take_heard(), (Heard{"interstitial loaded", "appopen load_failed: " + kNoFill}));
    ASSERT_EQ(handler_failures.size(), 1u);
    EXPECT_NE(handler_failures[0].find("banner.create"), std::string::npos);
    handler_failures.clear();
}

}  // namespace
}  // namespace admediation::testing
