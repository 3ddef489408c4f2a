#pragma once
// The advertising SDK the game runs against. Adverts come from a simulated network, and a
// viewer (the scenario runner or the window's advert overlay) watches or closes the advert
// that covers the game. No threads and no real time: the app's clock says what time it is,
// and every event is raised from deliver_events. The rules:
// - a load completes kLoadLatency after its request, with an advert when, at that moment,
//   initialisation has succeeded and the channel's fill is not Off;
// - a failed interstitial, rewarded or app-open load is retried by the SDK while that
//   channel's auto-retry is on, 2, 4, 8 ... at most 64 s after each failure;
// - the rewarded channel loads by itself from a successful initialisation on, and again
//   after each show of its advert;
// - a show covers the game at once, or fails (nothing loaded, fill FailShow, another advert
//   on screen) with an event in the next delivery; showing a loaded advert spends it;
// - a banner or native load that completes brings the advert on screen, unless a hide (for
//   a banner, destroy) came after the request; a failed load leaves what was on screen.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/admediation/mediation.h"
#include "platform/admediation/network.h"
#include "platform/admediation/network_settings.h"
#include "platform/admediation/sim_channels.h"
#include "platform/admediation/sim_views.h"

namespace admediation {

class Simulation final : public Mediation {
public:
    using Clock = Network::Clock;

    // `on_handler_failure` hears every exception that a game handler lets out; it must not
    // throw, or the rest of that delivery is lost.
    Simulation(Clock clock, HandlerFailure on_handler_failure);
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // The game's side. Every call is journaled, also one that then throws.
    void set_build_config(const BuildConfig& config) override;
    void set_gdpr_consent(bool consent) override;
    void set_auto_retry(RetryChannel channel, bool on) override;
    void initialize() override;
    int user_age() override;
    BannerView& create_banner(BannerSize size, int position) override;
    NativeView& create_native(int position, int offset_x, int offset_y, int width, int height) override;
    InterstitialChannel& interstitial() override { return interstitial_; }
    RewardedChannel& rewarded() override { return rewarded_; }
    AppOpenChannel& app_open() override { return app_open_; }

    // Raises, in order, every event due by now. The app calls it at the start of every
    // frame that runs, and nothing else raises an event.
    void deliver_events() { network_.deliver(); }

    // The network. A setting applies to SDK activity from the call on.
    void set_init_outcome(InitOutcome outcome) { init_outcome_ = outcome; }
    void set_fill(Channel channel, Fill fill) { network_.set_fill(channel, fill); }
    Fill fill(Channel channel) const { return network_.fill(channel); }
    // From now on every call of `operation` (a journal name) throws SdkError.
    void fault(std::string_view operation) { network_.journal().fault(operation); }

    // The viewer. watch and close uncover the game at once and throw std::logic_error
    // when nothing covers it; the advert's events follow in the next delivery.
    std::optional<FullScreen> covered() const { return network_.covered(); }
    void watch(ClosedFirst closed_first);
    void close();
    // The network pays once more: one more received-reward event.
    void extra_reward() { rewarded_.extra_reward(); }

    // What the game did.
    int count(std::string_view operation) const { return network_.journal().count(operation); }
    const std::vector<std::string>& journal() const { return network_.journal().entries(); }
    const std::optional<BuildConfig>& build_config() const { return build_config_; }
    std::optional<bool> gdpr_consent() const { return gdpr_consent_; }
    bool auto_retry(RetryChannel channel) const { return network_.auto_retry(channel); }
    // The last banner view made and not destroyed; none without one.
    std::optional<BannerInfo> banner() const;
    // The number-th native view made, from 1; none before it is made.
    std::optional<NativeInfo> native(int number) const;

private:
    void complete_initialization(bool success, double time);
    FullScreen covering() const;

    Network network_;
    SimInterstitial interstitial_;
    SimRewarded rewarded_;
    SimAppOpen app_open_;
    std::vector<std::unique_ptr<SimBannerView>> banners_;
    std::vector<std::unique_ptr<SimNativeView>> natives_;
    InitOutcome init_outcome_ = InitOutcome::Success;
    std::optional<BuildConfig> build_config_;
    std::optional<bool> gdpr_consent_;
};

}  // namespace admediation
