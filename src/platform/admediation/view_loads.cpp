/*
 * Numbers each load request and compares that number with the last hide when the load completes.
 */
#include "platform/admediation/view_loads.h"

#include <utility>

namespace admediation {

ViewLoads::ViewLoads(Network& network, Channel channel, Completed completed)
    : network_(network), channel_(channel), completed_(std::move(completed)) {}

void ViewLoads::load() {
    const std::uint64_t request = ++last_request_;
    network_.at(network_.now() + kLoadLatency, [this, request] { complete(request); });
}

void ViewLoads::hide() {
    last_request_before_hide_ = last_request_;
    shown_ = false;
}

void ViewLoads::remove() {
    hide();
    removed_ = true;
}

// Load, hide, load gives requests 1 and 2 with the hide marking 1: request 1 fails 1 > 1 and stays
// off screen, request 2 passes.
void ViewLoads::complete(std::uint64_t request) {
    if (removed_) return;
    const std::optional<AdError> load_error = network_.load_error(channel_);
    std::optional<AdError> show_error;
    if (!load_error && network_.fill(channel_) == Fill::FailShow) show_error = AdError(ErrorCode::ShowFailed);
    // A failed load leaves whatever the view showed; a new advert replaces it.
    if (!load_error && request > last_request_before_hide_) shown_ = !show_error;
    // Reported even when a hide kept the advert off screen.
    completed_(load_error, show_error);
}

}  // namespace admediation
