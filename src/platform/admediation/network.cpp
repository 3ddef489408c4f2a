/*
 * Sets the network's starting state and decides whether a load fails.
 */
#include "platform/admediation/network.h"

namespace admediation {

Network::Network(Clock clock, HandlerFailure on_handler_failure)
    : clock_(std::move(clock)), on_handler_failure_(std::move(on_handler_failure)) {
    fill_.fill(Fill::Off);
}

std::optional<AdError> Network::load_error(Channel channel) const {
    // Tested first: before initialisation the fill setting does not matter.
    if (!initialized_) return AdError(ErrorCode::NotInitialized);
    if (fill(channel) == Fill::Off) return AdError(ErrorCode::NoFill);
    return std::nullopt;
}

}  // namespace admediation
