/*
 * Turns load results into the events a game subscribes to. A call is written to the journal first,
 * then handed to the view's ViewLoads, which later calls back the lambda set up in the constructor
 * with the load and show errors. That lambda raises the matching event with the view itself as its
 * first argument, so one handler can serve several views.
 */
#include "platform/admediation/sim_views.h"

#include <stdexcept>

#include "platform/admediation/operations.h"

namespace admediation {

SimBannerView::SimBannerView(Network& network, BannerSize size, int position)
    : network_(network),
      size_(size),
      position_(position),
      loads_(network, Channel::Banner,
             [this](const std::optional<AdError>& load_error, const std::optional<AdError>& show_error) {
                 if (load_error) {
                     network_.raise(failed_to_load, *this, *load_error);
                     return;
                 }
                 // loaded comes first even when the advert cannot be shown: a FailShow fill gives
                 // loaded, then failed_to_open, from one completion.
                 network_.raise(loaded, *this);
                 if (show_error) network_.raise(failed_to_open, *this, *show_error);
             }) {}

void SimBannerView::load() {
    network_.journal().call(op::kBannerLoad);
    require_alive();
    loads_.load();
}

void SimBannerView::destroy() {
    // Journaled before the check, so a second destroy is recorded and then throws.
    network_.journal().call(op::kBannerDestroy);
    require_alive();
    loads_.remove();
}

void SimBannerView::require_alive() const {
    if (destroyed()) throw std::logic_error("AdMediation: this banner view was destroyed");
}

SimNativeView::SimNativeView(Network& network, int number, const NativeLayout& layout)
    : network_(network),
      number_(number),
      layout_(layout),
      loads_(network, Channel::Native,
             // A native advert that cannot be displayed simply stays off screen.
             [this](const std::optional<AdError>& load_error, const std::optional<AdError>&) {
                 if (load_error)
                     network_.raise(failed_to_load, *this, *load_error);
                 else
                     network_.raise(loaded, *this);
             }) {}

void SimNativeView::set_background_color(Color color) {
    network_.journal().call(op::native(number_, op::NativeCall::SetBackground));
    // Takes effect in info() at once, with no new load.
    layout_.background = color;
}

void SimNativeView::load() {
    network_.journal().call(op::native(number_, op::NativeCall::Load));
    loads_.load();
}

void SimNativeView::hide() {
    network_.journal().call(op::native(number_, op::NativeCall::Hide));
    loads_.hide();
}

}  // namespace admediation
