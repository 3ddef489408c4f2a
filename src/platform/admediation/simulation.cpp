/*
 * Ties the game's calls, the viewer's actions and the simulated network together. Game calls are
 * journaled first, so one whose operation was set to fail throws before it changes state.
 * Initialisation queues its result on the network, and success starts the rewarded channel's
 * loading. The viewer's watch and close look up which advert covers the game and forward to that
 * channel.
 */
#include "platform/admediation/simulation.h"

#include <stdexcept>
#include <utility>

#include "platform/admediation/operations.h"

namespace admediation {

namespace {

// The simulated player never tells the network an age.
constexpr int kUnknownAge = 0;

void require_valid_position(int position) {
    if (!is_valid_position(position))
        throw std::invalid_argument("AdMediation: " + std::to_string(position) +
                                    " is not one horizontal plus one vertical position flag");
}

}  // namespace

// network_ is declared first because the three channels keep references to it.
Simulation::Simulation(Clock clock, HandlerFailure on_handler_failure)
    : network_(std::move(clock), std::move(on_handler_failure)),
      interstitial_(network_),
      rewarded_(network_),
      app_open_(network_) {}

void Simulation::set_build_config(const BuildConfig& config) {
    network_.journal().call(op::kSetBuildConfig);
    build_config_ = config;
}

void Simulation::set_gdpr_consent(bool consent) {
    network_.journal().call(op::kSetGdprConsent);
    gdpr_consent_ = consent;
}

void Simulation::set_auto_retry(RetryChannel channel, bool on) {
    network_.journal().call(op::kSetAutoRetry);
    network_.set_auto_retry(channel, on);
}

void Simulation::initialize() {
    network_.journal().call(op::kInitialize);
    if (init_outcome_ == InitOutcome::Throw) throw SdkError("AdMediation: initialization could not start");
    // Outcome and time are fixed here, so a later set_init_outcome does not alter an
    // initialisation already queued. The Throw outcome has left above and raises no event.
    const bool success = init_outcome_ == InitOutcome::Success;
    const double time = network_.now();
    network_.soon([this, success, time] { complete_initialization(success, time); });
}

void Simulation::complete_initialization(bool success, double time) {
    // Initialising again after a success raises initialized again but does not start a second
    // round of rewarded loads. A later failure is reported too, yet the network stays initialised.
    if (success && !network_.initialized()) {
        network_.mark_initialized();
        rewarded_.start_loading(time);
    }
    network_.raise(initialized, success, AdError(success ? ErrorCode::None : ErrorCode::InitFailed));
}

int Simulation::user_age() {
    network_.journal().call(op::kUserAge);
    return kUnknownAge;
}

BannerView& Simulation::create_banner(BannerSize size, int position) {
    network_.journal().call(op::kBannerCreate);
    require_valid_position(position);
    // Held by pointer, so the returned reference survives the vector growing. Destroyed banners
    // stay in the list too.
    return *banners_.emplace_back(std::make_unique<SimBannerView>(network_, size, position));
}

NativeView& Simulation::create_native(int position, int offset_x, int offset_y, int width, int height) {
    // Taken before the checks, so the journal can name a call that then throws. A refused view is
    // not stored, so the next call gets the same number.
    const int number = static_cast<int>(natives_.size()) + 1;
    network_.journal().call(op::native(number, op::NativeCall::Create));
    require_valid_position(position);
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("AdMediation: a native view needs a positive width and height");
    const NativeLayout layout{position, offset_x, offset_y, width, height, Color{}};
    return *natives_.emplace_back(std::make_unique<SimNativeView>(network_, number, layout));
}

FullScreen Simulation::covering() const {
    if (!network_.covered()) throw std::logic_error("AdMediation: no advert covers the game");
    return *network_.covered();
}

void Simulation::watch(ClosedFirst closed_first) {
    // Watching an interstitial or app-open advert to its end is closing it: only rewarded pays.
    if (covering() == FullScreen::Rewarded)
        rewarded_.watch(closed_first);
    else
        close();
}

void Simulation::close() {
    switch (covering()) {
        case FullScreen::Interstitial:
            interstitial_.close();
            break;
        case FullScreen::AppOpen:
            app_open_.close();
            break;
        case FullScreen::Rewarded:
            rewarded_.close();
            break;
    }
}

std::optional<BannerInfo> Simulation::banner() const {
    // Newest first: with banners 1, 2 and 3 made and 3 destroyed, this gives 2.
    for (auto view = banners_.rbegin(); view != banners_.rend(); ++view)
        if (!(*view)->destroyed()) return (*view)->info();
    return std::nullopt;
}

std::optional<NativeInfo> Simulation::native(int number) const {
    if (number < 1 || number > static_cast<int>(natives_.size())) return std::nullopt;
    return natives_[static_cast<std::size_t>(number - 1)]->info();
}

}  // namespace admediation
