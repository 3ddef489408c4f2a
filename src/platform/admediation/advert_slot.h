#pragma once
// The advert a full-screen channel holds: the loads that fill it, the SDK's own retries
// after a failed load, and the show that uses it up.
#include <functional>
#include <optional>

#include "platform/admediation/ad_error.h"
#include "platform/admediation/channels.h"
#include "platform/admediation/network.h"

namespace admediation {

class AdvertSlot {
public:
    // Told of every load that completes, retries included; `error` says why one failed.
    using Completed = std::function<void(Advert advert, const std::optional<AdError>& error)>;

    struct Shown {
        std::optional<Advert> used_up;  // the advert this show spent, if any
        std::optional<AdError> error;   // why nothing covers the game
    };

    AdvertSlot(Network& network, Channel channel, FullScreen screen, RetryChannel retry, Completed completed);
    // Pending work points back at it.
    AdvertSlot(const AdvertSlot&) = delete;
    AdvertSlot& operator=(const AdvertSlot&) = delete;

    // A fresh request: it starts at `start`, completes one latency later and, when it
    // fails, its retries start again from the shortest delay.
    void load(double start);
    bool is_loaded() const { return loaded_.has_value(); }
    // `wanted` names the advert to show; none means the one held. An advert that reaches
    // the screen is spent, also when it then fails to show.
    Shown show(std::optional<Advert> wanted);

private:
    // `failures`: how many loads of this request have failed before this one.
    void start_load(double start, int failures);
    void complete(Advert advert, double time, int failures);

    Network& network_;
    Channel channel_;
    FullScreen screen_;
    RetryChannel retry_;
    Completed completed_;
    std::optional<Advert> loaded_;
};

}  // namespace admediation
