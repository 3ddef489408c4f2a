#pragma once
// What the parts of the simulated SDK share: simulated time and the work waiting on it,
// the journal, the network's settings, and which advert covers the game.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/admediation/ad_error.h"
#include "platform/admediation/channels.h"
#include "platform/admediation/event.h"
#include "platform/admediation/journal.h"
#include "platform/admediation/mediation.h"
#include "platform/admediation/network_settings.h"
#include "platform/admediation/work_queue.h"

namespace admediation {

// Short enough that an advert asked for in one menu is there before the player moves on.
inline constexpr double kLoadLatency = 0.2;
// The app's clock adds up frame steps, so the frame 0.2 s after another can read a rounding
// error short of it: work due that close to now is due now.
inline constexpr double kClockSlack = 1e-6;

class Network {
public:
    // Seconds of simulated, unscaled time.
    using Clock = std::function<double()>;

    Network(Clock clock, HandlerFailure on_handler_failure);

    double now() const { return clock_(); }
    void at(double due, WorkQueue::Work work) { queue_.schedule(due, std::move(work)); }
    // Work for the next delivery: how every answer to a game call reaches the game.
    void soon(WorkQueue::Work work) { at(now(), std::move(work)); }
    void deliver() { queue_.run_due(now() + kClockSlack); }

    template <typename... Args, typename... Values>
    void raise(const Event<Args...>& event, Values&&... values) const {
        event.raise(on_handler_failure_, std::forward<Values>(values)...);
    }

    Journal& journal() { return journal_; }
    const Journal& journal() const { return journal_; }

    void set_fill(Channel channel, Fill fill) { fill_[index(channel)] = fill; }
    Fill fill(Channel channel) const { return fill_[index(channel)]; }
    void set_auto_retry(RetryChannel channel, bool on) { auto_retry_[index(channel)] = on; }
    bool auto_retry(RetryChannel channel) const { return auto_retry_[index(channel)]; }

    void mark_initialized() { initialized_ = true; }
    bool initialized() const { return initialized_; }
    // Why a load of `channel` that completes now fails; none when it gives an advert.
    std::optional<AdError> load_error(Channel channel) const;

    std::optional<FullScreen> covered() const { return covered_; }
    void cover(FullScreen screen) { covered_ = screen; }
    void uncover() { covered_.reset(); }

    Advert next_advert() { return Advert{++last_advert_id_}; }

private:
    static constexpr std::size_t kRetryChannelCount = 4;  // the values of RetryChannel

    static std::size_t index(auto value) { return static_cast<std::size_t>(value); }

    Clock clock_;
    HandlerFailure on_handler_failure_;
    WorkQueue queue_;
    Journal journal_;
    std::array<Fill, kChannelCount> fill_;
    std::array<bool, kRetryChannelCount> auto_retry_{};
    bool initialized_ = false;
    std::optional<FullScreen> covered_;
    std::uint64_t last_advert_id_ = 0;
};

}  // namespace admediation
