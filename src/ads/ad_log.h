/*
 * Holds the fixed parts of the ad code's debug messages, which CustomADS logs whole or joins with
 * run-time text. The constants that end in "error: " or " - " are prefixes: the error's text is
 * appended directly, so their trailing space is the only separator. The groups follow the ad
 * formats, after a first group for SDK start-up.
 */
#pragma once
// Every line the ad code writes to the debug log.
#include <string_view>

namespace ad_log {

// The whole message when the SDK set-up in on_start throws; nothing from the exception is added.
inline constexpr std::string_view initializing_issue = "Initializing Issue";
// These three follow the SDK's log tag, hence the leading spaces. After a good start the first
// line is the tag, then " OnSdkInitializedEvent, success:True, error: ", then the error's text.
inline constexpr std::string_view sdk_initialized_success = " OnSdkInitializedEvent, success:";
inline constexpr std::string_view sdk_initialized_error = ", error: ";
inline constexpr std::string_view sdk_initialized_age = " OnSdkInitializedEvent, age:";

inline constexpr std::string_view banner_loaded = "[Adlyne] OnBannerAdLoadedEvent event received";
inline constexpr std::string_view banner_load_failed =
    "[Adlyne] OnBannerAdFailedToLoadEvent event received with error: ";
inline constexpr std::string_view banner_opened = "[Adlyne] OnBannerAdOpenedEvent event received";
inline constexpr std::string_view banner_open_failed =
    "[Adlyne] OnBannerAdFailedToOpenEvent event received with error: ";
inline constexpr std::string_view banner_closed = "[Adlyne] OnBannerAdClosedEvent event received";

inline constexpr std::string_view interstitial_loaded = "[Adlyne] OnInterstitialAdLoadedEvent event received";
inline constexpr std::string_view interstitial_load_failed =
    "[Adlyne] OnInterstitialAdLoadFailedEvent event received with error: ";
inline constexpr std::string_view interstitial_opened = "[Adlyne] OnInterstitialAdOpenedEvent event received";
inline constexpr std::string_view interstitial_open_failed =
    "[Adlyne] OnInterstitialAdOpenFailedEvent event received with error: ";
inline constexpr std::string_view interstitial_closed = "[Adlyne] OnInterstitialAdClosedEvent event received";

inline constexpr std::string_view appopen_loaded = "[Adlyne] OnAppOpenAdLoadedEvent event received";
inline constexpr std::string_view appopen_load_failed =
    "[Adlyne] OnAppOpenAdLoadFailedEvent event received with error: ";
inline constexpr std::string_view appopen_opened = "[Adlyne] OnAppOpenAdOpenedEvent event received";
inline constexpr std::string_view appopen_open_failed =
    "[Adlyne] OnAppOpenAdOpenFailedEvent event received with error: ";
inline constexpr std::string_view appopen_closed = "[Adlyne] OnAppOpenAdClosedEvent event received";

inline constexpr std::string_view rewarded_opened = "[Adlyne] Rewarded ad opened";
inline constexpr std::string_view rewarded_closed = "[Adlyne] Rewarded ad closed";
// Logged after the payout step, also when the requested reward text had no cash amount.
inline constexpr std::string_view rewarded_reward = "[Adlyne] Rewarded ad received reward";
inline constexpr std::string_view rewarded_error = "[Adlyne] Rewarded ad error - ";

inline constexpr std::string_view native_loaded = "[Adlyne] OnNativeAdLoadedEvent event received";
inline constexpr std::string_view native_load_failed =
    "[Adlyne] OnNativeAdFailedToLoadEvent event received with error: ";

}  // namespace ad_log
