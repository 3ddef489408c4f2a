#pragma once
// What the interstitial and app-open channels share: the five events, a load at the game's
// request, a show that covers the game, and the viewer closing it.
#include <optional>

#include "platform/admediation/advert_slot.h"
#include "platform/admediation/channels.h"
#include "platform/admediation/network.h"

namespace admediation {

class FullScreenAds {
public:
    FullScreenAds(Network& network, FullScreenEvents& events, Channel channel, FullScreen screen, RetryChannel retry);
    // Pending work points back at it.
    FullScreenAds(const FullScreenAds&) = delete;
    FullScreenAds& operator=(const FullScreenAds&) = delete;

    void load();
    bool is_loaded() const { return slot_.is_loaded(); }
    // `wanted`: see AdvertSlot::show.
    void show(std::optional<Advert> wanted);
    // Watched or not, the viewer's way out is the same: closed.
    void close();

private:
    Network& network_;
    FullScreenEvents& events_;
    AdvertSlot slot_;
    Advert showing_;
};

}  // namespace admediation
