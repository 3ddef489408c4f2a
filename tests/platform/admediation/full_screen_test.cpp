// Interstitial and app-open adverts: a show covers the game at once, the viewer uncovers it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "simulation_fixture.h"

namespace admediation::testing {
namespace {

// Starts each test with the SDK initialised and both channels being listened to. The
// initialisation result has no listener here, so heard contains advert events alone.
class FullScreenAdverts : public SimulationTest {
protected:
    void SetUp() override {
        initialize_now();
        listen("interstitial", sim.interstitial());
        listen("appopen", sim.app_open());
    }

    // Moves the clock on by one second so that the load completes, then discards its "loaded" line
    // so that tests start with nothing heard. FailShow also passes the assertion, as it fails at
    // the show and not at the load.
    void load_interstitial(Fill fill) {
        sim.set_fill(Channel::Interstitial, fill);
        sim.interstitial().load();
        frame_at(now + 1.0);
        ASSERT_TRUE(sim.interstitial().is_loaded());
        take_heard();
    }
};

// State and events run apart: covered() and is_loaded() change inside show() and watch(), while
// the listeners hear of it at the next frame_at(). Passing now delivers without moving the clock.
TEST_F(FullScreenAdverts, AShowCoversTheGameAtOnceAndItsEventsWaitForTheNextDelivery) {
    load_interstitial(Fill::On);

    sim.interstitial().show();
    EXPECT_EQ(sim.covered(), FullScreen::Interstitial);
    EXPECT_FALSE(sim.interstitial().is_loaded());
    EXPECT_EQ(heard, Heard{});

    frame_at(now);
    EXPECT_EQ(take_heard(), Heard{"interstitial opened"});

    sim.watch(ClosedFirst::No);
    EXPECT_EQ(sim.covered(), std::nullopt);
    EXPECT_EQ(heard, Heard{});
    frame_at(now);
    EXPECT_EQ(take_heard(), Heard{"interstitial closed"});
}

TEST_F(FullScreenAdverts, ClosingEarlyAlsoEndsWithClosed) {
    load_interstitial(Fill::On);
    sim.interstitial().show();

    // No delivery has happened since the show, so both events wait and must arrive together, in
    // order.
    sim.close();

    EXPECT_EQ(sim.covered(), std::nullopt);
    frame_at(now);
    EXPECT_EQ(take_heard(), (Heard{"interstitial opened", "interstitial closed"}));
}

TEST_F(FullScreenAdverts, AShowThatCannotDisplayCoversNothingAndReportsWhy) {
    sim.interstitial().show();
    EXPECT_EQ(sim.covered(), std::nullopt);
    frame_at(now);
    EXPECT_EQ(take_heard(), Heard{"interstitial open_failed: " + kNotLoaded});

    // Here the advert loads but cannot be displayed. The failed attempt still uses it up, so
    // is_loaded() turns false.
    load_interstitial(Fill::FailShow);
    sim.interstitial().show();
    EXPECT_EQ(sim.covered(), std::nullopt);
    EXPECT_FALSE(sim.interstitial().is_loaded());
    frame_at(now);
    EXPECT_EQ(take_heard(), Heard{"interstitial open_failed: " + kShowFailed});
}

TEST_F(FullScreenAdverts, AShowWhileAnotherAdvertCoversFailsAndKeepsItsAdvert) {
    load_interstitial(Fill::On);
    sim.set_fill(Channel::AppOpen, Fill::On);
    Advert app_open;
    // Showing an app-open advert takes the Advert passed to the loaded handler, so it is kept for
    // later.
    sim.app_open().loaded.subscribe([&](Advert advert) { app_open = advert; });
    sim.app_open().load();
    frame_at(now + 1.0);
    take_heard();

    sim.app_open().show(app_open);
    // Refused because the app-open advert already covers the game. Unlike a failed display, this
    // refusal leaves the interstitial loaded for another try.
    sim.interstitial().show();

    EXPECT_EQ(sim.covered(), FullScreen::AppOpen);
    EXPECT_TRUE(sim.interstitial().is_loaded());
    frame_at(now);
    EXPECT_EQ(take_heard(), (Heard{"appopen opened", "interstitial open_failed: " + kAlreadyShowing}));
}

TEST_F(FullScreenAdverts, AppOpenShownFromItsLoadedHandlerCoversAndOpensOnlyAtTheNextDelivery) {
    sim.set_fill(Channel::AppOpen, Fill::On);
    // The show runs in the middle of a delivery. It covers the game at once, but "opened" is held
    // back for the next delivery, even one at the same time.
    sim.app_open().loaded.subscribe([&](Advert advert) { sim.app_open().show(advert); });
    sim.app_open().load();

    frame_at(1.0);
    EXPECT_EQ(sim.covered(), FullScreen::AppOpen);
    EXPECT_EQ(take_heard(), Heard{"appopen loaded"});

    frame_at(1.0);
    EXPECT_EQ(take_heard(), Heard{"appopen opened"});
}

TEST_F(FullScreenAdverts, AppOpenShowsOnlyTheAdvertItHolds) {
    sim.set_fill(Channel::AppOpen, Fill::On);
    Advert named;
    sim.app_open().loaded.subscribe([&](Advert advert) { named = advert; });
    sim.app_open().load();
    frame_at(1.0);
    take_heard();

    // An id that is not the one held. The refusal must not use up the real advert, which the next
    // call shows.
    sim.app_open().show(Advert{named.id + 100});
    EXPECT_EQ(sim.covered(), std::nullopt);

    sim.app_open().show(named);
    sim.close();
    sim.app_open().show(named);  // already shown: no longer loaded
    EXPECT_EQ(sim.covered(), std::nullopt);

    // Nothing was delivered in between, so the results of all three shows and the close arrive
    // here in the order of the calls.
    frame_at(1.0);
    EXPECT_EQ(take_heard(), (Heard{"appopen open_failed: " + kNotLoaded, "appopen opened", "appopen closed",
                                   "appopen open_failed: " + kNotLoaded}));
}

TEST_F(FullScreenAdverts, TheViewerCannotWatchOrCloseWhenNothingCovers) {
    EXPECT_THROW(sim.watch(ClosedFirst::No), std::logic_error);
    EXPECT_THROW(sim.close(), std::logic_error);
}

}  // namespace
}  // namespace admediation::testing
