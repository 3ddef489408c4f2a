/*
 * Runs a load as work queued on the network: starting it schedules its completion, which either
 * fills the slot or queues a retry, then reports the result. Showing empties the slot again.
 */
#include "platform/admediation/advert_slot.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace admediation {

namespace {

// Doubling from 2 s, at most 64 s: a network with no fill is asked about once a minute.
constexpr double kFirstRetryDelay = 2.0;
constexpr double kLongestRetryDelay = 64.0;

// Expects failures to be at least 1: 1 gives 2 s, 2 gives 4 s, 6 gives 64 s, and 7 is cut from 128
// to 64.
double retry_delay(int failures) { return std::min(kLongestRetryDelay, std::ldexp(kFirstRetryDelay, failures - 1)); }

}  // namespace

AdvertSlot::AdvertSlot(Network& network, Channel channel, FullScreen screen, RetryChannel retry, Completed completed)
    : network_(network), channel_(channel), screen_(screen), retry_(retry), completed_(std::move(completed)) {}

void AdvertSlot::load(double start) { start_load(start, 0); }

void AdvertSlot::start_load(double start, int failures) {
    // Each attempt takes a new id, retries included.
    const Advert advert = network_.next_advert();
    const double done = start + kLoadLatency;
    network_.at(done, [this, advert, done, failures] { complete(advert, done, failures); });
}

AdvertSlot::Shown AdvertSlot::show(std::optional<Advert> wanted) {
    if (network_.covered()) return {std::nullopt, AdError(ErrorCode::AlreadyShowing)};
    if (!loaded_ || (wanted && *wanted != *loaded_)) return {std::nullopt, AdError(ErrorCode::NotLoaded)};
    // Emptied before the fill test, so a failed show spends the advert too.
    const Advert advert = *std::exchange(loaded_, std::nullopt);
    if (network_.fill(channel_) == Fill::FailShow) return {advert, AdError(ErrorCode::ShowFailed)};
    network_.cover(screen_);
    return {advert, std::nullopt};
}

void AdvertSlot::complete(Advert advert, double time, int failures) {
    // Judged at completion, so settings changed while the load was pending count.
    const std::optional<AdError> error = network_.load_error(channel_);
    if (!error)
        loaded_ = advert;
    else if (network_.auto_retry(retry_))
        start_load(time + retry_delay(failures + 1), failures + 1);
    completed_(advert, error);
}

}  // namespace admediation
