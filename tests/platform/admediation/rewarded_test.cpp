/*
 * Checks that the rewarded channel fetches its own adverts, after initialization and after each
 * show, and that a show ends in the right events in the right order. SetUp switches the fill on
 * and subscribes but does not initialize, so a test decides when the first load starts. The calls
 * watch, close and extra_reward play the viewer's part; what they cause waits until the next
 * frame_at and then lands in heard.
 */
#include <gtest/gtest.h>

#include "simulation_fixture.h"

namespace admediation::testing {
namespace {

class Rewarded : public SimulationTest {
protected:
    void SetUp() override {
        sim.set_fill(Channel::Rewarded, Fill::On);
        listen(sim.rewarded());
    }

    // One second is ample for the 0.2 s load. A failed ASSERT leaves this helper but not the test
    // that called it. The opened event is still undelivered on return, so the first take
    // afterwards includes it.
    void show_loaded() {
        initialize_now();
        frame_at(now + 1.0);
        ASSERT_TRUE(sim.rewarded().is_loaded());
        sim.rewarded().show();
        ASSERT_EQ(sim.covered(), FullScreen::Rewarded);
    }
};

TEST_F(Rewarded, LoadsByItselfOnlyOnceInitializedAndAgainAfterEachShow) {
    frame_at(10.0);
    EXPECT_FALSE(sim.rewarded().is_loaded());

    // Initialized at 10.0, the first load is due at 10.2, which the frames at 10.19 and 10.21
    // bracket.
    initialize_now();
    frame_at(10.19);
    EXPECT_FALSE(sim.rewarded().is_loaded());
    frame_at(10.21);
    EXPECT_TRUE(sim.rewarded().is_loaded());

    // Showing uses the advert up at once. Its replacement starts at 10.21 and is due at 10.41,
    // between the last two frames.
    sim.rewarded().show();
    EXPECT_FALSE(sim.rewarded().is_loaded());
    sim.watch(ClosedFirst::No);
    frame_at(10.4);
    EXPECT_FALSE(sim.rewarded().is_loaded());
    frame_at(10.42);
    EXPECT_TRUE(sim.rewarded().is_loaded());
}

TEST_F(Rewarded, WithNoFillItKeepsTryingWhenItsRetryIsOn) {
    sim.set_fill(Channel::Rewarded, Fill::Off);
    sim.set_auto_retry(RetryChannel::Rewarded, true);
    initialize_now();
    frame_at(1.0);
    sim.set_fill(Channel::Rewarded, Fill::On);

    // The retry is timed from the failure at 0.2, not from the frame at 1.0 that processed it: 0.2
    // + 2 + 0.2 = 2.4. Counting from 1.0 would give 3.2 and miss the frame at 2.45.
    frame_at(2.0);
    EXPECT_FALSE(sim.rewarded().is_loaded());
    frame_at(2.45);  // the first retry, 2 s after the failure at 0.2
    EXPECT_TRUE(sim.rewarded().is_loaded());
    EXPECT_EQ(heard, Heard{});  // rewarded loads are not the game's business
}

TEST_F(Rewarded, WatchedToTheEndPaysThenClosesOrTheOtherWayRound) {
    show_loaded();
    sim.watch(ClosedFirst::No);
    // A frame at the unchanged time delivers what is waiting without letting any load finish.
    frame_at(now);
    EXPECT_EQ(take_heard(), (Heard{"rewarded opened", "rewarded reward", "rewarded closed"}));

    frame_at(now + 1.0);
    sim.rewarded().show();
    sim.watch(ClosedFirst::Yes);
    // The screen is free as soon as the viewer is done, before the game has heard of the close or
    // the reward.
    EXPECT_EQ(sim.covered(), std::nullopt);
    frame_at(now);
    EXPECT_EQ(take_heard(), (Heard{"rewarded opened", "rewarded closed", "rewarded reward"}));
}

TEST_F(Rewarded, ClosedEarlyPaysNothingAndAnExtraRewardPaysOnceMore) {
    show_loaded();
    sim.close();
    frame_at(now);
    EXPECT_EQ(take_heard(), (Heard{"rewarded opened", "rewarded closed"}));

    // The reward comes with no advert on screen, after the close was heard, so a game may not tie
    // paying to an open advert.
    sim.extra_reward();
    EXPECT_EQ(heard, Heard{});
    frame_at(now);
    EXPECT_EQ(take_heard(), Heard{"rewarded reward"});
}

TEST_F(Rewarded, AShowThatCannotDisplayRaisesTheErrorEvent) {
    sim.rewarded().show();  // nothing loaded before initialisation
    frame_at(0.0);
    EXPECT_EQ(take_heard(), Heard{"rewarded error: " + kNotLoaded});

    initialize_now();
    frame_at(1.0);
    // The advert loaded under the earlier setting, yet the show fails, so the fill is read again
    // at the show.
    sim.set_fill(Channel::Rewarded, Fill::FailShow);
    sim.rewarded().show();
    EXPECT_EQ(sim.covered(), std::nullopt);
    frame_at(1.0);
    EXPECT_EQ(take_heard(), Heard{"rewarded error: " + kShowFailed});
    frame_at(1.25);
    EXPECT_TRUE(sim.rewarded().is_loaded());  // the next one, loaded after the failed show
}

}  // namespace
}  // namespace admediation::testing
