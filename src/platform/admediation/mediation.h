#pragma once
// The advertising SDK as the game sees it. Every event is raised on the main thread,
// between frames, never from inside one of these calls.
#include <string_view>

#include "platform/admediation/ad_error.h"
#include "platform/admediation/channels.h"
#include "platform/admediation/event.h"
#include "platform/admediation/position.h"
#include "platform/admediation/views.h"

namespace admediation {

// Starts the SDK's own log lines.
inline constexpr std::string_view kLogTag = "[AdMediation]";

struct BuildConfig {
    bool user_privacy_dialog = false;
};

// The channels that can retry a failed load by themselves.
enum class RetryChannel { Interstitial, Rewarded, AppOpen, RewardedInterstitial };

class Mediation {
public:
    virtual ~Mediation() = default;

    // Raised once initialisation has ended.
    Event<bool, const AdError&> initialized;

    // Set before initialize: they take effect for the initialisation that follows.
    virtual void set_build_config(const BuildConfig& config) = 0;
    virtual void set_gdpr_consent(bool consent) = 0;
    virtual void set_auto_retry(RetryChannel channel, bool on) = 0;
    virtual void initialize() = 0;
    virtual int user_age() = 0;

    // A position code that is not one horizontal plus one vertical flag throws
    // std::invalid_argument.
    virtual BannerView& create_banner(BannerSize size, int position) = 0;
    virtual NativeView& create_native(int position, int offset_x, int offset_y, int width, int height) = 0;

    virtual InterstitialChannel& interstitial() = 0;
    virtual RewardedChannel& rewarded() = 0;
    virtual AppOpenChannel& app_open() = 0;
};

// How the game reaches the SDK of its run: a service of the game's world
// (World::service<SdkLink>()), pointed at the SDK by the app before the game starts.
class SdkLink {
public:
    // Throws std::logic_error when none is set.
    Mediation& get() const;
    void set(Mediation* sdk) { sdk_ = sdk; }

private:
    Mediation* sdk_ = nullptr;
};

}  // namespace admediation
