/*
 * Checks when a requested load ends, with which event, and when the SDK asks again by itself. A
 * test sets the fill, makes a request at a known time, then moves the clock frame by frame and
 * compares the heard events or the recorded failure times. Results appear only when a frame
 * delivers them, so a measured time is that of the frame and not of the load itself. Auto retry
 * belongs to the simulation's state, is off until a test switches it on, and adds nothing to the
 * journal's counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "simulation_fixture.h"

namespace admediation::testing {
namespace {

class Loading : public SimulationTest {
protected:
    // Initialization is done at time 0, so the times in the tests below count from there. A fill
    // set in a test body takes effect after it.
    void SetUp() override { initialize_now(); }

    // Frames at 100 fps from now until `end`.
    void run_until(double end) {
        // Counting whole frames and dividing keeps rounding errors from adding up over thousands
        // of steps. Starting one past the current frame avoids delivering it twice: from 3.0 to
        // 6.55 the frames are 301 to 655.
        for (int frame = static_cast<int>(now * 100) + 1; frame <= static_cast<int>(end * 100); ++frame)
            frame_at(frame / 100.0);
    }

    // Notes the time of the delivering frame, which with run_until is at most about 0.01 s after
    // the failure itself.
    void time_failures(FullScreenEvents& events) {
        events.load_failed.subscribe([this](Advert, const AdError&) { failed_at.push_back(now); });
    }

    std::vector<double> failed_at;  // when a load failure was heard
};

// The latency is 0.2 s: a load asked for at 1.0 is still pending at 1.19 and done in the frame at
// 1.2, so a load due exactly at the frame's time is delivered in it. The event and is_loaded
// change together.
TEST_F(Loading, CompletesAFixedShortLatencyAfterTheRequest) {
    sim.set_fill(Channel::Interstitial, Fill::On);
    listen("interstitial", sim.interstitial());
    now = 1.0;
    sim.interstitial().load();

    frame_at(1.19);
    EXPECT_EQ(heard, Heard{});
    EXPECT_FALSE(sim.interstitial().is_loaded());

    frame_at(1.2);
    EXPECT_EQ(take_heard(), Heard{"interstitial loaded"});
    EXPECT_TRUE(sim.interstitial().is_loaded());
}

// One fill setting and the events it must lead to, in the order they are heard.
struct FillCase {
    Fill fill;
    Heard expected;
};

// Built on SimulationTest rather than Loading, whose SetUp would initialize before the fills are
// set.
class FillOutcome : public SimulationTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillOutcome, DecidesHowTheLoadsOfEveryChannelEnd) {
    for (const Channel channel :
         {Channel::Banner, Channel::Interstitial, Channel::Rewarded, Channel::AppOpen, Channel::Native})
        sim.set_fill(channel, GetParam().fill);
    initialize_now();
    listen("interstitial", sim.interstitial());
    listen("appopen", sim.app_open());
    BannerView& banner = sim.create_banner(BannerSize::Standard, kTop + kCentre);
    listen("banner", banner);
    NativeView& native = sim.create_native(kBottom + kLeft, 0, 0, 600, 500);
    listen("native", native);

    // The four loads are requested at the same moment and end in the same frame, so their events
    // come in request order. Changing the order of these calls means changing the expected lists.
    sim.interstitial().load();
    sim.app_open().load();
    banner.load();
    native.load();
    frame_at(1.0);

    EXPECT_EQ(take_heard(), GetParam().expected);
    // The rewarded channel has no load call or loaded event here; it began loading at
    // initialization and is asked directly. A fail-show advert counts as loaded until someone
    // tries to show it.
    EXPECT_EQ(sim.rewarded().is_loaded(), GetParam().fill != Fill::Off);
}

INSTANTIATE_TEST_SUITE_P(
    Loading, FillOutcome,
    ::testing::Values(FillCase{Fill::On, {"interstitial loaded", "appopen loaded", "banner loaded", "native loaded"}},
                      // Fail-show adverts load; a banner then tells it cannot be displayed.
                      FillCase{Fill::FailShow,
                               {"interstitial loaded", "appopen loaded", "banner loaded",
                                "banner failed_to_open: " + kShowFailed, "native loaded"}},
                      FillCase{Fill::Off,
                               {"interstitial load_failed: " + kNoFill, "appopen load_failed: " + kNoFill,
                                "banner failed_to_load: " + kNoFill, "native failed_to_load: " + kNoFill}}));

// The request is made while there is no fill and the fill comes on before the 0.2 s are over.
// Success shows that the setting at the request plays no part.
TEST_F(Loading, FillIsReadWhenTheLoadCompletes) {
    listen("interstitial", sim.interstitial());
    sim.interstitial().load();
    sim.set_fill(Channel::Interstitial, Fill::On);

    frame_at(1.0);

    EXPECT_EQ(take_heard(), Heard{"interstitial loaded"});
}

TEST_F(Loading, WithAutoRetryAFailedLoadIsRetriedAfterAGrowingCappedDelay) {
    sim.set_auto_retry(RetryChannel::Interstitial, true);
    time_failures(sim.interstitial());
    sim.interstitial().load();

    run_until(260.0);

    // Each retry starts 2, 4, 8 ... at most 64 s after a failure and takes the usual latency.
    const std::vector<double> expected = {0.2, 2.4, 6.6, 14.8, 31.0, 63.2, 127.4, 191.6, 255.8};
    // Each time is the one before plus the delay plus 0.2: 0.2 + 2 + 0.2 = 2.4, then 2.4 + 4 + 0.2
    // = 6.6. From 63.2 on the step stays 64.2, and the tenth failure, at 320.0, lies beyond the
    // run. The assert stops the test before the loop could index past a shorter list.
    ASSERT_EQ(failed_at.size(), expected.size());
    // The tolerance is one frame of 0.01 s and a little for rounding.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(failed_at[i], expected[i], 0.011) << i;
    EXPECT_EQ(sim.count("interstitial.load"), 1);
}

TEST_F(Loading, WithoutAutoRetryAFailedLoadStaysFailed) {
    time_failures(sim.interstitial());
    sim.interstitial().load();

    run_until(200.0);

    EXPECT_EQ(failed_at.size(), 1u);
}

TEST_F(Loading, ARetryThatLoadsEndsTheRetriesAndTheNextFailureStartsAgainAtTwoSeconds) {
    sim.set_auto_retry(RetryChannel::Interstitial, true);
    listen("interstitial", sim.interstitial());
    sim.interstitial().load();  // fails at 0.2 and 2.4; the retry 4 s later loads at 6.6
    run_until(3.0);
    sim.set_fill(Channel::Interstitial, Fill::On);
    // These two stops bracket the retry due at 6.6: not loaded just before it, loaded just after.
    run_until(6.55);
    EXPECT_FALSE(sim.interstitial().is_loaded());
    run_until(6.65);
    EXPECT_TRUE(sim.interstitial().is_loaded());
    EXPECT_EQ(take_heard(), (Heard{"interstitial load_failed: " + kNoFill, "interstitial load_failed: " + kNoFill,
                                   "interstitial loaded"}));

    sim.set_fill(Channel::Interstitial, Fill::Off);
    sim.interstitial().load();  // fails at 6.85, retried after 2 s, not 8
    // The retry of the failure at 6.85 ends at 6.85 + 2 + 0.2 = 9.05, so by 9.0 only the first
    // failure may be heard. Had the delay gone on growing from the earlier failures, nothing would
    // follow by 9.1 either.
    run_until(9.0);
    EXPECT_EQ(take_heard(), Heard{"interstitial load_failed: " + kNoFill});
    run_until(9.1);
    EXPECT_EQ(take_heard(), Heard{"interstitial load_failed: " + kNoFill});
}

// The interstitial switch must leave the app-open channel alone, so its first failure has no
// successor in 30 s. After its own switch is on, a second request adds three failures to that one,
// which makes four, from two journaled loads.
TEST_F(Loading, EachChannelRetriesOnItsOwnSwitch) {
    sim.set_auto_retry(RetryChannel::Interstitial, true);
    time_failures(sim.app_open());
    sim.app_open().load();
    run_until(30.0);
    EXPECT_EQ(failed_at.size(), 1u);

    sim.set_auto_retry(RetryChannel::AppOpen, true);
    sim.app_open().load();
    run_until(40.0);  // fails at 30.2, 32.4 and 36.6; the next would be at 44.8
    EXPECT_EQ(failed_at.size(), 4u);
    EXPECT_EQ(sim.count("appopen.load"), 2);
}

}  // namespace
}  // namespace admediation::testing
