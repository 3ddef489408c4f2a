/*
 * Connects one advert slot to the five events of a channel. Load results are raised directly
 * because they already arrive from the network's queue; the outcomes of show and close are queued,
 * so no event fires inside the game's own call.
 */
#include "platform/admediation/full_screen_ads.h"

namespace admediation {

FullScreenAds::FullScreenAds(Network& network, FullScreenEvents& events, Channel channel, FullScreen screen,
                             RetryChannel retry)
    : network_(network),
      events_(events),
      slot_(network, channel, screen, retry, [this](Advert advert, const std::optional<AdError>& error) {
          if (error)
              network_.raise(events_.load_failed, advert, *error);
          else
              network_.raise(events_.loaded, advert);
      }) {}

void FullScreenAds::load() { slot_.load(network_.now()); }

void FullScreenAds::show(std::optional<Advert> wanted) {
    const AdvertSlot::Shown shown = slot_.show(wanted);
    // Names the advert for the event: the one spent, else the one asked for, else id 0.
    const Advert advert = shown.used_up.value_or(wanted.value_or(Advert{}));
    if (shown.error) {
        network_.soon([this, advert, error = *shown.error] { network_.raise(events_.open_failed, advert, error); });
        return;
    }
    showing_ = advert;
    network_.soon([this, advert] { network_.raise(events_.opened, advert); });
}

void FullScreenAds::close() {
    network_.uncover();
    // Copies the advert now, so a later show cannot change what this event names.
    network_.soon([this, advert = showing_] { network_.raise(events_.closed, advert); });
}

}  // namespace admediation
