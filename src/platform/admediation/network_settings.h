#pragma once
// How the simulated advert network behaves, as a scenario or the window's menu sets it.

namespace admediation {

enum class Channel { Banner, Interstitial, Rewarded, AppOpen, Native };
inline constexpr int kChannelCount = 5;

enum class Fill {
    Off,       // every load fails with no fill
    On,        // every load gives an advert
    FailShow,  // adverts load, but fail when they are shown
};

enum class InitOutcome {
    Success,
    Failure,  // the initialised event reports failure
    Throw,    // the initialize call itself throws
};

// The full-screen adverts, which cover the game while they are shown.
enum class FullScreen { Interstitial, Rewarded, AppOpen };

enum class ClosedFirst { No, Yes };

}  // namespace admediation
