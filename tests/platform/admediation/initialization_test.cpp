/*
 * Checks the SDK's start-up: its three outcomes, loads asked for before or after it, and settings
 * made ahead of it. Success and failure are reported through an event at the next delivery, while
 * the throwing outcome raises no event. Loads depend on a successful start, so a request made
 * without one is answered with a failure.
 */
#include <gtest/gtest.h>

#include "simulation_fixture.h"

namespace admediation::testing {
namespace {

class Initialization : public SimulationTest {
protected:
    // Listens before any test initialises, so the result cannot be missed; the other channels are
    // added where a test needs them.
    void SetUp() override { listen_initialized(); }
};

TEST_F(Initialization, SuccessIsHeardAtTheNextDeliveryWithAnErrorThatStillHasText) {
    sim.initialize();
    EXPECT_EQ(heard, Heard{});

    frame_at(0.0);
    EXPECT_EQ(take_heard(), Heard{"initialized true: no error (code 0)"});

    frame_at(10.0);
    EXPECT_EQ(heard, Heard{});
}

TEST_F(Initialization, FailureIsHeardOnceAndNothingEverLoads) {
    sim.set_init_outcome(InitOutcome::Failure);
    // Every channel gets fill, so a missing advert can be put down to the failed initialisation
    // alone.
    for (const Channel channel :
         {Channel::Banner, Channel::Interstitial, Channel::Rewarded, Channel::AppOpen, Channel::Native})
        sim.set_fill(channel, Fill::On);
    sim.set_auto_retry(RetryChannel::Rewarded, true);
    listen("interstitial", sim.interstitial());
    BannerView& banner = sim.create_banner(BannerSize::Standard, kTop + kCentre);
    listen("banner", banner);

    initialize_now();
    EXPECT_EQ(take_heard(), Heard{"initialized false: initialization failed (code 6)"});

    sim.interstitial().load();
    banner.load();
    frame_at(1.0);
    EXPECT_EQ(take_heard(),
              (Heard{"interstitial load_failed: " + kNotInitialized, "banner failed_to_load: " + kNotInitialized}));
    // Long enough for the automatic retry switched on above to have shown itself; rewarded must
    // still be empty.
    frame_at(100.0);
    EXPECT_FALSE(sim.rewarded().is_loaded());
    EXPECT_EQ(sim.banner()->shown, false);
}

TEST_F(Initialization, ThrowModeFailsTheCallItselfAndRaisesNothing) {
    sim.set_init_outcome(InitOutcome::Throw);

    EXPECT_THROW(sim.initialize(), SdkError);
    frame_at(10.0);

    EXPECT_EQ(heard, Heard{});
    // The call is counted although it threw.
    EXPECT_EQ(sim.count("initialize"), 1);
}

TEST_F(Initialization, ALoadAskedBeforeInitializationFailsEvenWithFill) {
    sim.set_fill(Channel::Interstitial, Fill::On);
    listen("interstitial", sim.interstitial());

    sim.interstitial().load();
    frame_at(1.0);
    EXPECT_EQ(take_heard(), Heard{"interstitial load_failed: " + kNotInitialized});

    // The refused load was not queued: after initialisation it has to be asked for again.
    initialize_now();
    sim.interstitial().load();
    frame_at(2.0);
    EXPECT_EQ(take_heard(), (Heard{"initialized true: no error (code 0)", "interstitial loaded"}));
}

TEST_F(Initialization, RemembersTheSettingsTheGameMadeBeforeIt) {
    // Both settings are optional and start empty, which keeps "not set" apart from a stored false.
    EXPECT_FALSE(sim.build_config());
    EXPECT_FALSE(sim.gdpr_consent());

    sim.set_build_config(BuildConfig{.user_privacy_dialog = true});
    sim.set_gdpr_consent(true);
    sim.set_auto_retry(RetryChannel::Interstitial, true);
    sim.set_auto_retry(RetryChannel::RewardedInterstitial, true);

    ASSERT_TRUE(sim.build_config());
    EXPECT_TRUE(sim.build_config()->user_privacy_dialog);
    EXPECT_EQ(sim.gdpr_consent(), true);
    EXPECT_TRUE(sim.auto_retry(RetryChannel::Interstitial));
    // Retry is kept per channel, so the two channels left alone must still read false.
    EXPECT_FALSE(sim.auto_retry(RetryChannel::Rewarded));
    EXPECT_FALSE(sim.auto_retry(RetryChannel::AppOpen));
    EXPECT_TRUE(sim.auto_retry(RetryChannel::RewardedInterstitial));
}

}  // namespace
}  // namespace admediation::testing
