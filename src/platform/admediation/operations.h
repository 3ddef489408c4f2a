#pragma once
// Names of the calls the game makes, as the journal records them and faults name them.
#include <string>
#include <string_view>

namespace admediation::op {

inline constexpr std::string_view kInitialize = "initialize";
inline constexpr std::string_view kSetBuildConfig = "set_build_config";
inline constexpr std::string_view kSetGdprConsent = "set_gdpr_consent";
inline constexpr std::string_view kSetAutoRetry = "set_auto_retry";
inline constexpr std::string_view kUserAge = "user_age";
inline constexpr std::string_view kBannerCreate = "banner.create";
inline constexpr std::string_view kBannerLoad = "banner.load";
inline constexpr std::string_view kBannerDestroy = "banner.destroy";
inline constexpr std::string_view kInterstitialLoad = "interstitial.load";
inline constexpr std::string_view kInterstitialIsLoaded = "interstitial.is_loaded";
inline constexpr std::string_view kInterstitialShow = "interstitial.show";
inline constexpr std::string_view kRewardedIsLoaded = "rewarded.is_loaded";
inline constexpr std::string_view kRewardedShow = "rewarded.show";
inline constexpr std::string_view kAppOpenLoad = "appopen.load";
inline constexpr std::string_view kAppOpenShow = "appopen.show";

enum class NativeCall { Create, Load, Hide, SetBackground };
// "native3.hide": native views are named by creation order, from 1.
std::string native(int view, NativeCall call);

// Whether `operation` is a journal name; native names only for views 1 to 4, the ones the
// game makes.
bool is_known(std::string_view operation);

}  // namespace admediation::op
