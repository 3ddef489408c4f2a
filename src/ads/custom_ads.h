#pragma once
// The game's one ad manager: starts the advert SDK, owns the banner and the four
// native slots, shows interstitials, rewarded and app-open adverts, and pays rewards.
#include <string>

#include "platform/admediation/mediation.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class CustomADS : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CustomADS>& type);
    static engine::Slot<CustomADS> instance;

    void on_start() override;

    // What the rest of the game calls.
    void CallCustomAds();
    void rewardedload(std::string rewardlevel);
    void showBanner();
    void hideBanner();
    void ShowNativeAd1();
    void ShowNativeAd2();
    void ShowNativeAd3();
    void ShowNativeAd4();
    void HideNativeAd1();
    void HideNativeAd2();
    void HideNativeAd3();
    void HideNativeAd4();
    void LeftAdsShow();
    void LeftAdsHide();

    // Set-up, once the SDK is up.
    void OnSdkInitialized(bool success, const admediation::AdError& error);
    void RequestBanner();
    void InitializeInterstitial();
    void RequestInterstitial();
    void InitializeRewardedAds();
    void RequestNative();
    void RequestAppOpen();

    // Event handlers.
    void OnBannerAdLoadedEvent(admediation::BannerView& view);
    void OnBannerAdFailedToLoadEvent(admediation::BannerView& view, const admediation::AdError& error);
    void OnBannerAdOpenedEvent(admediation::BannerView& view);
    void OnBannerAdFailedToOpenEvent(admediation::BannerView& view, const admediation::AdError& error);
    void OnBannerAdClosedEvent(admediation::BannerView& view);
    void OnInterstitialAdLoadedEvent(admediation::Advert ad);
    void OnInterstitialAdLoadFailedEvent(admediation::Advert ad, const admediation::AdError& error);
    void OnInterstitialAdOpenedEvent(admediation::Advert ad);
    void OnInterstitialAdOpenFailedEvent(admediation::Advert ad, const admediation::AdError& error);
    void OnInterstitialAdClosedEvent(admediation::Advert ad);
    void OnAppOpenAdLoadedEvent(admediation::Advert ad);
    void OnAppOpenAdLoadFailedEvent(admediation::Advert ad, const admediation::AdError& error);
    void OnAppOpenAdOpenedEvent(admediation::Advert ad);
    void OnAppOpenAdOpenFailedEvent(admediation::Advert ad, const admediation::AdError& error);
    void OnAppOpenAdClosedEvent(admediation::Advert ad);
    void OnRewardedAdOpenedEvent();
    void OnRewardedAdClosedEvent();
    void OnAdReceivedRewardEvent();
    void OnRewardedAdErorEvent(const admediation::AdError& error);
    void OnNativeAdLoadedEvent(admediation::NativeView& view);
    void OnNativeAdFailedToLoadEvent(admediation::NativeView& view, const admediation::AdError& error);

    bool start_init = false;
    // The SDK owns these; they stay valid for its lifetime.
    admediation::AppOpenChannel* appOpenAd = nullptr;
    admediation::BannerView* bannerAdView = nullptr;
    admediation::NativeView* nativeAdView1 = nullptr;
    admediation::NativeView* nativeAdView2 = nullptr;
    admediation::NativeView* nativeAdView3 = nullptr;
    admediation::NativeView* nativeAdView4 = nullptr;
    std::string value;  // reward text of the last rewarded request; empty before the first

private:
    admediation::NativeView*& native_view(int slot);
    void show_native(int slot);
    void hide_native(int slot);
    void log(std::string line);

    // Wraps a member handler in the world's failure boundary, naming the operation; an
    // event reaching a destroyed ad manager is a reported fault instead of a dangling call.
    template <class... Args>
    auto handler(void (CustomADS::*method)(Args...), const char* operation);
    // The SDK of this game, through the world's services.
    admediation::Mediation& sdk();
};
