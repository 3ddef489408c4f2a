/*
 * Implements the three full-screen channels on the simulated network. Each game call is journalled
 * first, so a faulted operation throws before it changes any advert state. Interstitial and
 * app-open adverts hand the work to a shared helper, while the rewarded channel drives its slot
 * itself and queues its own events.
 */
#include "platform/admediation/sim_channels.h"

#include "platform/admediation/operations.h"

namespace admediation {

SimInterstitial::SimInterstitial(Network& network)
    : network_(network),
      ads_(network, *this, Channel::Interstitial, FullScreen::Interstitial, RetryChannel::Interstitial) {}

void SimInterstitial::load() {
    network_.journal().call(op::kInterstitialLoad);
    ads_.load();
}

bool SimInterstitial::is_loaded() {
    network_.journal().call(op::kInterstitialIsLoaded);
    return ads_.is_loaded();
}

void SimInterstitial::show() {
    network_.journal().call(op::kInterstitialShow);
    // No advert is named, so whichever one is held is shown.
    ads_.show(std::nullopt);
}

SimAppOpen::SimAppOpen(Network& network)
    : network_(network), ads_(network, *this, Channel::AppOpen, FullScreen::AppOpen, RetryChannel::AppOpen) {}

void SimAppOpen::load() {
    network_.journal().call(op::kAppOpenLoad);
    ads_.load();
}

void SimAppOpen::show(Advert advert) {
    network_.journal().call(op::kAppOpenShow);
    // Fails with NotLoaded if the slot holds a different advert.
    ads_.show(advert);
}

SimRewarded::SimRewarded(Network& network)
    : network_(network),
      // The game hears nothing of rewarded loads; is_loaded tells it what it needs.
      slot_(network, Channel::Rewarded, FullScreen::Rewarded, RetryChannel::Rewarded,
            [](Advert, const std::optional<AdError>&) {}) {}

bool SimRewarded::is_loaded() {
    network_.journal().call(op::kRewardedIsLoaded);
    return slot_.is_loaded();
}

void SimRewarded::show() {
    network_.journal().call(op::kRewardedShow);
    const AdvertSlot::Shown shown = slot_.show(std::nullopt);
    // Also runs when the show failed after spending the advert; a refusal that spent nothing
    // starts no load.
    if (shown.used_up) slot_.load(network_.now());  // the next one, at once
    if (shown.error) {
        network_.soon([this, failure = *shown.error] { network_.raise(error, failure); });
        return;
    }
    raise_soon(opened);
}

void SimRewarded::watch(ClosedFirst closed_first) {
    // The cover goes at once, while the events wait for the next delivery.
    network_.uncover();
    if (closed_first == ClosedFirst::Yes) {
        raise_soon(closed);
        raise_soon(received_reward);
    } else {
        raise_soon(received_reward);
        raise_soon(closed);
    }
}

// Leaving early queues closed alone, with no reward.
void SimRewarded::close() {
    network_.uncover();
    raise_soon(closed);
}

void SimRewarded::raise_soon(const Event<>& event) {
    // Holds the event by reference, so it must outlive the queued work, as this channel's members
    // do while the channel exists.
    network_.soon([this, &event] { network_.raise(event); });
}

}  // namespace admediation
