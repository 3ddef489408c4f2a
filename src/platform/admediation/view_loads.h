#pragma once
// One banner or native view's loads, and whether its advert is on screen: a load that
// completes brings the advert on screen, unless a hide came after that load was asked for.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/admediation/ad_error.h"
#include "platform/admediation/network.h"

namespace admediation {

class ViewLoads {
public:
    // `load_error`: why the load failed. `show_error`: it loaded, but cannot be displayed.
    using Completed =
        std::function<void(const std::optional<AdError>& load_error, const std::optional<AdError>& show_error)>;

    ViewLoads(Network& network, Channel channel, Completed completed);
    // Pending work points back at it.
    ViewLoads(const ViewLoads&) = delete;
    ViewLoads& operator=(const ViewLoads&) = delete;

    void load();
    void hide();
    // The view is gone: its pending loads end without a word.
    void remove();

    bool removed() const { return removed_; }
    bool shown() const { return shown_; }

private:
    void complete(std::uint64_t request);

    Network& network_;
    Channel channel_;
    Completed completed_;
    std::uint64_t last_request_ = 0;
    std::uint64_t last_request_before_hide_ = 0;
    bool shown_ = false;
    bool removed_ = false;
};

}  // namespace admediation
