/*
 * Runs the game's adverts: it starts the mediation SDK, sets up each ad format, and turns SDK
 * events into log lines, new requests or cash. on_start subscribes to the initialisation result
 * before starting the SDK, and a successful result sets up the banner, interstitial, rewarded,
 * native and app-open ads in that order. Other components reach this one through the static
 * instance. SDK events come back through handler, which runs them under the world's guard. The
 * text in value links a rewarded request to its later payout.
 */
#include "ads/custom_ads.h"

#include <array>

#include "ads/ad_log.h"
#include "ads/rewards.h"
#include "platform/engine/saved_progress.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

// Filled in on_start, so code that can run earlier has to test it, as diaEnableAd does.
engine::Slot<CustomADS> CustomADS::instance;

namespace {

// One native slot's fixed settings: its place on screen, its background colour, and the tag that
// show_native logs.
struct NativeSlot {
    int position;
    admediation::Color color;
    std::string_view tag;
};

constexpr int kNativeWidth = 600;
constexpr int kNativeHeight = 500;
// Indexed by slot number minus one: slot 3 is kNativeSlots[2], the bottom left one tagged N3. The
// order must match native_view, because RequestNative pairs the two by number.
constexpr std::array<NativeSlot, 4> kNativeSlots{{
    {admediation::kTop + admediation::kLeft, {1.0f, 0.0f, 0.0f, 1.0f}, "N1"},
    {admediation::kTop + admediation::kRight, {0.0f, 0.0f, 1.0f, 1.0f}, "N2"},
    {admediation::kBottom + admediation::kLeft, {0.0f, 1.0f, 0.0f, 1.0f}, "N3"},
    {admediation::kBottom + admediation::kRight, {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}, "N4"},
}};
constexpr int kBannerPosition = admediation::kTop + admediation::kCentre;

// The ad code's guarded blocks: any failure of the SDK ends the block silently.
template <class F>
void guarded_block(F&& block) {
    // Whatever the block did before a throw stays done, and the caller carries on after the block
    // as if it had finished.
    try {
        block();
    } catch (...) {
    }
}

// Makes an owning string, which log takes by value and to which the error lines can append.
std::string text(std::string_view line) { return std::string(line); }

}  // namespace

void CustomADS::describe(engine::TypeBuilder<CustomADS>& type) {
    // The quoted names are separate from the C++ names, so renaming a method does not rename its
    // registered operation; anything that looks it up by string depends on the text here.
    type.class_field("instance", &CustomADS::instance)
        .field("start_init", &CustomADS::start_init)
        .field("value", &CustomADS::value)
        .operation("CallCustomAds", &CustomADS::CallCustomAds)
        .operation("rewardedload", &CustomADS::rewardedload)
        .operation("showBanner", &CustomADS::showBanner)
        .operation("hideBanner", &CustomADS::hideBanner)
        .operation("ShowNativeAd1", &CustomADS::ShowNativeAd1)
        .operation("ShowNativeAd2", &CustomADS::ShowNativeAd2)
        .operation("ShowNativeAd3", &CustomADS::ShowNativeAd3)
        .operation("ShowNativeAd4", &CustomADS::ShowNativeAd4)
        .operation("HideNativeAd1", &CustomADS::HideNativeAd1)
        .operation("HideNativeAd2", &CustomADS::HideNativeAd2)
        .operation("HideNativeAd3", &CustomADS::HideNativeAd3)
        .operation("HideNativeAd4", &CustomADS::HideNativeAd4)
        .operation("LeftAdsShow", &CustomADS::LeftAdsShow)
        .operation("LeftAdsHide", &CustomADS::LeftAdsHide)
        .operation("RequestBanner", &CustomADS::RequestBanner)
        .operation("InitializeInterstitial", &CustomADS::InitializeInterstitial)
        .operation("RequestInterstitial", &CustomADS::RequestInterstitial)
        .operation("InitializeRewardedAds", &CustomADS::InitializeRewardedAds)
        .operation("RequestNative", &CustomADS::RequestNative)
        .operation("RequestAppOpen", &CustomADS::RequestAppOpen)
        .operation("OnRewardedAdOpenedEvent", &CustomADS::OnRewardedAdOpenedEvent)
        .operation("OnRewardedAdClosedEvent", &CustomADS::OnRewardedAdClosedEvent)
        .operation("OnAdReceivedRewardEvent", &CustomADS::OnAdReceivedRewardEvent);
}

template <class... Args>
auto CustomADS::handler(void (CustomADS::*method)(Args...), const char* operation) {
    // The world pointer is captured apart from the component, so the callback reaches the guard
    // without going through self. Only inside the guarded call is self dereferenced and the method
    // run; the operation name is passed along to identify it.
    return [self = engine::Ref<CustomADS>(this), world = &world(), method, operation](Args... args) {
        world->guarded(self.get(), operation, [&] { ((*self).*method)(args...); });
    };
}

admediation::Mediation& CustomADS::sdk() { return world().service<admediation::SdkLink>().get(); }

void CustomADS::log(std::string line) { world().log().info(std::move(line)); }

// --- start-up

void CustomADS::on_start() {
    // Keeps the component that the SDK handlers refer to, and the views it points at, in use after
    // a scene change.
    world().keep_across_loads(game_object());
    instance = this;
    if (start_init) {
        try {
            admediation::Mediation& network = sdk();
            // Subscribed before initialize, so a result raised during that very call is still
            // received.
            network.initialized.subscribe(handler(&CustomADS::OnSdkInitialized, "OnSdkInitialized"));
            network.set_build_config(admediation::BuildConfig{.user_privacy_dialog = true});
            network.set_gdpr_consent(true);
            for (auto channel : {admediation::RetryChannel::Interstitial, admediation::RetryChannel::Rewarded,
                                 admediation::RetryChannel::AppOpen, admediation::RetryChannel::RewardedInterstitial})
                network.set_auto_retry(channel, true);
            network.initialize();
        } catch (...) {
            // Any throw in the block lands here, even one from a setting, in which case initialize
            // was never reached. on_start then continues below.
            log(text(ad_log::initializing_issue));
        }
    }
    // Runs whether or not the SDK was started. Views exist only once RequestNative has made them;
    // without one, these calls just log N3 and N4.
    ShowNativeAd3();
    ShowNativeAd4();
}

void CustomADS::OnSdkInitialized(bool success, const admediation::AdError& error) {
    admediation::Mediation& network = sdk();
    // Both lines are written before success is tested, so a failed start is logged too.
    log(std::string(admediation::kLogTag) + std::string(ad_log::sdk_initialized_success) +
        (success ? "True" : "False") + std::string(ad_log::sdk_initialized_error) + error.text());
    log(std::string(admediation::kLogTag) + std::string(ad_log::sdk_initialized_age) +
        std::to_string(network.user_age()));
    // After a failed start no views are made and no ad channel is subscribed to.
    if (!success) return;
    // No guard of their own: a failure here ends the set-up at that point.
    RequestBanner();
    InitializeInterstitial();
    RequestInterstitial();
    // From here on each set-up catches its own failures, so a throw inside one does not stop the
    // next. A throw from the banner or interstitial calls above skips everything after it.
    InitializeRewardedAds();
    RequestNative();
    RequestAppOpen();
}

// --- banner

void CustomADS::RequestBanner() {
    // The old view is destroyed before its pointer is overwritten, since no other reference to it
    // is kept here.
    if (bannerAdView) bannerAdView->destroy();
    bannerAdView = &sdk().create_banner(admediation::BannerSize::Standard, kBannerPosition);
    bannerAdView->loaded.subscribe(handler(&CustomADS::OnBannerAdLoadedEvent, "OnBannerAdLoadedEvent"));
    bannerAdView->failed_to_load.subscribe(
        handler(&CustomADS::OnBannerAdFailedToLoadEvent, "OnBannerAdFailedToLoadEvent"));
    bannerAdView->opened.subscribe(handler(&CustomADS::OnBannerAdOpenedEvent, "OnBannerAdOpenedEvent"));
    bannerAdView->failed_to_open.subscribe(
        handler(&CustomADS::OnBannerAdFailedToOpenEvent, "OnBannerAdFailedToOpenEvent"));
    bannerAdView->closed.subscribe(handler(&CustomADS::OnBannerAdClosedEvent, "OnBannerAdClosedEvent"));
    // Loading comes last, so that all five handlers are in place for the events it causes.
    bannerAdView->load();
}

void CustomADS::showBanner() {
    guarded_block([&] {
        // Loads again into an existing banner. After hideBanner there is none, and this does
        // nothing until RequestBanner makes a new one.
        if (bannerAdView) bannerAdView->load();
    });
}

void CustomADS::hideBanner() {
    guarded_block([&] {
        if (!bannerAdView) return;
        bannerAdView->destroy();
        // Cleared so that showBanner does not load, and RequestBanner does not destroy, a view
        // that is already gone.
        bannerAdView = nullptr;
    });
}

void CustomADS::OnBannerAdLoadedEvent(admediation::BannerView&) { log(text(ad_log::banner_loaded)); }
void CustomADS::OnBannerAdFailedToLoadEvent(admediation::BannerView&, const admediation::AdError& error) {
    log(text(ad_log::banner_load_failed) + error.text());
}
void CustomADS::OnBannerAdOpenedEvent(admediation::BannerView&) { log(text(ad_log::banner_opened)); }
void CustomADS::OnBannerAdFailedToOpenEvent(admediation::BannerView&, const admediation::AdError& error) {
    log(text(ad_log::banner_open_failed) + error.text());
}
void CustomADS::OnBannerAdClosedEvent(admediation::BannerView&) { log(text(ad_log::banner_closed)); }

// --- interstitial

void CustomADS::InitializeInterstitial() {
    // Only hooks up the events. The first load is a separate RequestInterstitial call, which the
    // open-failed and closed handlers repeat for the next ad.
    admediation::InterstitialChannel& channel = sdk().interstitial();
    channel.loaded.subscribe(handler(&CustomADS::OnInterstitialAdLoadedEvent, "OnInterstitialAdLoadedEvent"));
    channel.load_failed.subscribe(
        handler(&CustomADS::OnInterstitialAdLoadFailedEvent, "OnInterstitialAdLoadFailedEvent"));
    channel.opened.subscribe(handler(&CustomADS::OnInterstitialAdOpenedEvent, "OnInterstitialAdOpenedEvent"));
    channel.open_failed.subscribe(
        handler(&CustomADS::OnInterstitialAdOpenFailedEvent, "OnInterstitialAdOpenFailedEvent"));
    channel.closed.subscribe(handler(&CustomADS::OnInterstitialAdClosedEvent, "OnInterstitialAdClosedEvent"));
}

// Has no guard, so a failure passes to the caller; for the event handlers that is the world's
// guard set up in handler.
void CustomADS::RequestInterstitial() { sdk().interstitial().load(); }

void CustomADS::CallCustomAds() {
    guarded_block([this] {
        admediation::InterstitialChannel& channel = sdk().interstitial();
        // With nothing loaded the call ends quietly and makes no request.
        if (channel.is_loaded()) channel.show();
    });
}

void CustomADS::OnInterstitialAdLoadedEvent(admediation::Advert) { log(text(ad_log::interstitial_loaded)); }
// The SDK retries failed loads itself, so this only logs.
void CustomADS::OnInterstitialAdLoadFailedEvent(admediation::Advert, const admediation::AdError& error) {
    log(text(ad_log::interstitial_load_failed) + error.text());
}
void CustomADS::OnInterstitialAdOpenedEvent(admediation::Advert) { log(text(ad_log::interstitial_opened)); }
void CustomADS::OnInterstitialAdOpenFailedEvent(admediation::Advert, const admediation::AdError& error) {
    log(text(ad_log::interstitial_open_failed) + error.text());
    // An ad that failed to open is replaced at once, so that a later CallCustomAds can find one
    // loaded.
    RequestInterstitial();
}
void CustomADS::OnInterstitialAdClosedEvent(admediation::Advert) {
    log(text(ad_log::interstitial_closed));
    // The next ad is requested as soon as this one closes, ahead of the next CallCustomAds.
    RequestInterstitial();
}

// --- app-open

void CustomADS::RequestAppOpen() {
    guarded_block([&] {
        appOpenAd = &sdk().app_open();
        appOpenAd->loaded.subscribe(handler(&CustomADS::OnAppOpenAdLoadedEvent, "OnAppOpenAdLoadedEvent"));
        appOpenAd->load_failed.subscribe(handler(&CustomADS::OnAppOpenAdLoadFailedEvent, "OnAppOpenAdLoadFailedEvent"));
        appOpenAd->opened.subscribe(handler(&CustomADS::OnAppOpenAdOpenedEvent, "OnAppOpenAdOpenedEvent"));
        appOpenAd->open_failed.subscribe(handler(&CustomADS::OnAppOpenAdOpenFailedEvent, "OnAppOpenAdOpenFailedEvent"));
        appOpenAd->closed.subscribe(handler(&CustomADS::OnAppOpenAdClosedEvent, "OnAppOpenAdClosedEvent"));
        // Must stay last: the loaded handler shows the ad at once, so the opened, open_failed and
        // closed handlers have to be subscribed by then.
        appOpenAd->load();
    });
}

// Shown the moment it loads, whatever the player is doing.
void CustomADS::OnAppOpenAdLoadedEvent(admediation::Advert ad) {
    log(text(ad_log::appopen_loaded));
    sdk().app_open().show(ad);
}
void CustomADS::OnAppOpenAdLoadFailedEvent(admediation::Advert, const admediation::AdError& error) {
    log(text(ad_log::appopen_load_failed) + error.text());
}
void CustomADS::OnAppOpenAdOpenedEvent(admediation::Advert) { log(text(ad_log::appopen_opened)); }
void CustomADS::OnAppOpenAdOpenFailedEvent(admediation::Advert, const admediation::AdError& error) {
    log(text(ad_log::appopen_open_failed) + error.text());
}
// Requests nothing, unlike the interstitial's closed handler, so closing this ad does not lead to
// another one.
void CustomADS::OnAppOpenAdClosedEvent(admediation::Advert) { log(text(ad_log::appopen_closed)); }

// --- rewarded

void CustomADS::InitializeRewardedAds() {
    guarded_block([&] {
        admediation::RewardedChannel& channel = sdk().rewarded();
        channel.opened.subscribe(handler(&CustomADS::OnRewardedAdOpenedEvent, "OnRewardedAdOpenedEvent"));
        channel.closed.subscribe(handler(&CustomADS::OnRewardedAdClosedEvent, "OnRewardedAdClosedEvent"));
        channel.received_reward.subscribe(handler(&CustomADS::OnAdReceivedRewardEvent, "OnAdReceivedRewardEvent"));
        channel.error.subscribe(handler(&CustomADS::OnRewardedAdErorEvent, "OnRewardedAdErorEvent"));
    });
}

void CustomADS::rewardedload(std::string rewardlevel) {
    // Stored before the loaded check and outside the guard, so it changes even when no ad is
    // shown. The reward event carries no argument, which makes this text the only record of what
    // to pay.
    value = std::move(rewardlevel);
    guarded_block([this] {
        admediation::RewardedChannel& channel = sdk().rewarded();
        if (channel.is_loaded()) channel.show();
    });
}

// Pays the most recent request's reward; the text is kept, so a second event pays again.
void CustomADS::OnAdReceivedRewardEvent() {
    guarded_block([&] {
        // A text without a cash amount leaves the balance alone, but the event is still logged
        // below.
        if (const auto cash = rewards::cash_for(value)) {
            engine::SavedProgress& store = world().prefs();
            // A balance that was never saved counts as 0, so the first reward is added to nothing.
            store.set_int(progress::keys::scoretext,
                          rewards::add_cash(store.get_int(progress::keys::scoretext, 0), *cash));
        }
        // Comes after the payout: if reading or writing the balance throws, the guard ends the
        // block and this line is not logged.
        log(text(ad_log::rewarded_reward));
    });
}

void CustomADS::OnRewardedAdOpenedEvent() { log(text(ad_log::rewarded_opened)); }
void CustomADS::OnRewardedAdClosedEvent() { log(text(ad_log::rewarded_closed)); }
void CustomADS::OnRewardedAdErorEvent(const admediation::AdError& error) {
    log(text(ad_log::rewarded_error) + error.text());
}

// --- native slots

admediation::NativeView*& CustomADS::native_view(int slot) {
    // The result is a reference to the member pointer, so RequestNative can store a new view
    // through it. Any number other than 1 to 3 gives the fourth pointer, but callers also index
    // kNativeSlots with the number and must keep to 1 to 4.
    switch (slot) {
        case 1:
            return nativeAdView1;
        case 2:
            return nativeAdView2;
        case 3:
            return nativeAdView3;
        default:
            return nativeAdView4;
    }
}

void CustomADS::RequestNative() {
    guarded_block([&] {
        // One guard covers the whole loop: if creating slot 2 throws, slot 1 is ready and slots 3
        // and 4 are not attempted.
        for (int slot = 1; slot <= 4; ++slot) {
            const NativeSlot& spec = kNativeSlots[static_cast<std::size_t>(slot - 1)];
            admediation::NativeView& view = sdk().create_native(spec.position, 0, 0, kNativeWidth, kNativeHeight);
            // Stored before the view is configured, so show_native and hide_native can still reach
            // it if a later step throws.
            native_view(slot) = &view;
            view.set_background_color(spec.color);
            view.loaded.subscribe(handler(&CustomADS::OnNativeAdLoadedEvent, "OnNativeAdLoadedEvent"));
            view.failed_to_load.subscribe(
                handler(&CustomADS::OnNativeAdFailedToLoadEvent, "OnNativeAdFailedToLoadEvent"));
            view.load();
            // The slot starts out hidden, with its first load already requested.
            view.hide();
        }
    });
}

void CustomADS::show_native(int slot) {
    // Logged ahead of the view check, so the tag appears even when the slot has no view.
    log(text(kNativeSlots[static_cast<std::size_t>(slot - 1)].tag));
    guarded_block([&] {
        // Showing a slot means calling load on its view, so each show is also a new load request.
        if (admediation::NativeView* view = native_view(slot)) view->load();
    });
}

void CustomADS::hide_native(int slot) {
    guarded_block([&] {
        // The view and its pointer are kept, unlike in hideBanner, so a later show_native can load
        // it again.
        if (admediation::NativeView* view = native_view(slot)) view->hide();
    });
}

void CustomADS::ShowNativeAd1() { show_native(1); }
void CustomADS::ShowNativeAd2() { show_native(2); }
void CustomADS::ShowNativeAd3() { show_native(3); }
void CustomADS::ShowNativeAd4() { show_native(4); }
void CustomADS::HideNativeAd1() { hide_native(1); }
void CustomADS::HideNativeAd2() { hide_native(2); }
void CustomADS::HideNativeAd3() { hide_native(3); }
void CustomADS::HideNativeAd4() { hide_native(4); }

void CustomADS::LeftAdsShow() {
    // Slots 3 and 4 are the bottom left and bottom right ones in kNativeSlots, the same pair that
    // on_start and diaEnableAd show.
    ShowNativeAd3();
    ShowNativeAd4();
}

void CustomADS::LeftAdsHide() {
    HideNativeAd3();
    HideNativeAd4();
}

// All four views share this handler and the next, and the view argument is unused, so the log does
// not tell which slot it was.
void CustomADS::OnNativeAdLoadedEvent(admediation::NativeView&) { log(text(ad_log::native_loaded)); }
void CustomADS::OnNativeAdFailedToLoadEvent(admediation::NativeView&, const admediation::AdError& error) {
    log(text(ad_log::native_load_failed) + error.text());
}
