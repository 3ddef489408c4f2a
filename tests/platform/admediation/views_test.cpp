// Banner and native views: on screen when a load they asked for completes, unless a hide or
// destroy came after the request.
#include <gtest/gtest.h>

#include <stdexcept>

#include "simulation_fixture.h"

namespace admediation::testing {
namespace {

// Banner and native loads succeed unless a test changes the fill, and the clock starts at 0 with
// initialization done.
class Views : public SimulationTest {
protected:
    void SetUp() override {
        sim.set_fill(Channel::Banner, Fill::On);
        sim.set_fill(Channel::Native, Fill::On);
        initialize_now();
    }

    // The first half guards the second: with no current banner there is nothing to read, and that
    // counts as not shown.
    bool banner_shown() const { return sim.banner() && sim.banner()->shown; }
    // Numbers start at 1, in order of creation.
    bool native_shown(int number) const { return sim.native(number) && sim.native(number)->shown; }
};

TEST_F(Views, ABannerComesOnScreenWhenItsLoadCompletes) {
    BannerView& banner = sim.create_banner(BannerSize::Standard, kTop + kCentre);
    listen("banner", banner);
    ASSERT_TRUE(sim.banner());
    // Written as a number on purpose: it pins the value of kTop + kCentre, not just that the code
    // was passed through.
    EXPECT_EQ(sim.banner()->position, 10);
    EXPECT_FALSE(banner_shown());

    // Asked for at 0 and due at 0.2, so the frames at 0.1 and 0.3 fall on either side.
    banner.load();
    frame_at(0.1);
    EXPECT_FALSE(banner_shown());
    frame_at(0.3);
    EXPECT_TRUE(banner_shown());
    EXPECT_EQ(take_heard(), Heard{"banner loaded"});
}

// Destroying drops the pending load together with its event. The reference stays usable
// afterwards, but load and destroy then throw a logic_error.
TEST_F(Views, ABannerDestroyedBeforeItsLoadCompletesIsGoneAndSilent) {
    BannerView& banner = sim.create_banner(BannerSize::Standard, kTop + kCentre);
    listen("banner", banner);
    banner.load();
    banner.destroy();

    frame_at(1.0);

    EXPECT_FALSE(sim.banner());
    EXPECT_EQ(heard, Heard{});
    EXPECT_THROW(banner.load(), std::logic_error);
    EXPECT_THROW(banner.destroy(), std::logic_error);
    // The refused load is counted as well, since a call is journaled before it is checked.
    EXPECT_EQ(sim.count("banner.load"), 2);
}

TEST_F(Views, TheCurrentBannerIsTheLastOneMadeThatIsNotDestroyed) {
    BannerView& first = sim.create_banner(BannerSize::Standard, kTop + kCentre);
    first.load();
    frame_at(1.0);
    // The first banner was on screen. Its successor must start hidden and with its own position,
    // taking over nothing from it.
    first.destroy();
    BannerView& second = sim.create_banner(BannerSize::Standard, kBottom + kCentre);

    ASSERT_TRUE(sim.banner());
    EXPECT_EQ(sim.banner()->position, kBottom + kCentre);
    EXPECT_FALSE(sim.banner()->shown);

    second.destroy();
    EXPECT_FALSE(sim.banner());
}

// The load itself succeeds, so the game hears loaded first and only then that the banner could not
// open.
TEST_F(Views, ABannerThatFailsToShowLoadsButStaysOffScreen) {
    sim.set_fill(Channel::Banner, Fill::FailShow);
    BannerView& banner = sim.create_banner(BannerSize::Standard, kTop + kCentre);
    listen("banner", banner);

    banner.load();
    frame_at(1.0);

    EXPECT_FALSE(banner_shown());
    EXPECT_EQ(take_heard(), (Heard{"banner loaded", "banner failed_to_open: " + kShowFailed}));
}

TEST_F(Views, ANativeViewKeepsItsLayoutAndBackground) {
    NativeView& view = sim.create_native(kBottom + kRight, 3, 4, 600, 500);
    view.set_background_color({1.0f, 235.0f / 255, 4.0f / 255, 1.0f});

    ASSERT_TRUE(sim.native(1));
    const NativeLayout layout = sim.native(1)->layout;
    // 36 is kBottom + kRight written as a number, which pins the flag values like the 10 of the
    // banner test.
    EXPECT_EQ(layout.position, 36);
    EXPECT_EQ(layout.offset_x, 3);
    EXPECT_EQ(layout.offset_y, 4);
    EXPECT_EQ(layout.width, 600);
    EXPECT_EQ(layout.height, 500);
    // Exact comparison works because both sides come from the same float expressions and the
    // colour is stored unchanged.
    EXPECT_EQ(layout.background, (Color{1.0f, 235.0f / 255, 4.0f / 255, 1.0f}));
    EXPECT_FALSE(sim.native(1)->shown);
    // Asking for a view not yet made, or for number 0, gives an empty answer and does not throw.
    EXPECT_FALSE(sim.native(2));
    EXPECT_FALSE(sim.native(0));
}

TEST_F(Views, AHideAfterALoadRequestKeepsTheNativeViewOffScreenWhenThatLoadCompletes) {
    NativeView& view = sim.create_native(kBottom + kLeft, 0, 0, 600, 500);
    listen("native", view);

    view.load();
    // Hiding does not cancel the load. It completes and is reported, but no longer brings the view
    // on screen.
    view.hide();
    frame_at(1.0);
    EXPECT_FALSE(native_shown(1));
    EXPECT_EQ(take_heard(), Heard{"native loaded"});

    // A request made after the hide is not held back by it, so this one shows the view.
    view.load();
    frame_at(2.0);
    EXPECT_TRUE(native_shown(1));

    view.hide();
    EXPECT_FALSE(native_shown(1));  // at once, not at the next delivery
}

TEST_F(Views, OnlyTheLoadsAfterTheLastHideBringTheViewBack) {
    NativeView& view = sim.create_native(kBottom + kLeft, 0, 0, 600, 500);
    view.load();
    // Moving the clock without a frame leaves the first load pending. It is due at 0.2 and the one
    // requested after the hide at 0.1 + 0.2 = 0.3, so the frame at 0.25 completes the first alone
    // and the frame at 0.35 the second.
    now = 0.1;
    view.hide();
    view.load();

    frame_at(0.25);  // the first load completed, before the hide's cut
    EXPECT_FALSE(native_shown(1));
    frame_at(0.35);
    EXPECT_TRUE(native_shown(1));
}

TEST_F(Views, AFailedReloadLeavesTheAdvertOnScreen) {
    NativeView& view = sim.create_native(kBottom + kLeft, 0, 0, 600, 500);
    listen("native", view);
    view.load();
    frame_at(1.0);

    // The reload fails for lack of fill. The game is told, but the advert from the first load is
    // not taken down.
    sim.set_fill(Channel::Native, Fill::Off);
    view.load();
    frame_at(2.0);

    EXPECT_TRUE(native_shown(1));
    EXPECT_EQ(take_heard(), (Heard{"native loaded", "native failed_to_load: " + kNoFill}));
}

TEST_F(Views, NativeViewsAreNamedByCreationOrderAndAreIndependent) {
    NativeView& first = sim.create_native(kTop + kLeft, 0, 0, 600, 500);
    NativeView& second = sim.create_native(kTop + kRight, 0, 0, 600, 500);
    first.load();
    second.load();
    // Both loads end in the same frame, so the hide must affect the second view and leave the
    // first alone.
    second.hide();
    frame_at(1.0);

    EXPECT_TRUE(native_shown(1));
    EXPECT_FALSE(native_shown(2));
    EXPECT_EQ(sim.journal(), (std::vector<std::string>{"initialize", "native1.create", "native2.create", "native1.load",
                                                       "native2.load", "native2.hide"}));
}

// Position and size are checked before anything is made: after a refusal there is no banner and no
// native view 1. A width of 0 is refused even with a valid position.
TEST_F(Views, APositionThatIsNotOneFlagOfEachKindIsRefused) {
    EXPECT_THROW(sim.create_banner(BannerSize::Standard, kTop), std::invalid_argument);
    EXPECT_THROW(sim.create_native(kLeft + kRight + kTop, 0, 0, 600, 500), std::invalid_argument);
    EXPECT_THROW(sim.create_native(kTop + kLeft, 0, 0, 0, 500), std::invalid_argument);
    EXPECT_FALSE(sim.banner());
    EXPECT_FALSE(sim.native(1));
}

}  // namespace
}  // namespace admediation::testing
