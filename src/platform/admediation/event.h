#pragma once
// SDK events: the game subscribes, the SDK raises them between frames.
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>

namespace admediation {

// Where the SDK sends an exception that a subscriber let out, so one failing handler
// neither stops the others nor loses the rest of the frame's events.
using HandlerFailure = std::function<void(std::exception_ptr)>;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }

    // Every subscriber, in subscription order. One that subscribes during the raise is
    // called from the next raise on.
    void raise(const HandlerFailure& on_failure, Args... args) const {
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            try {
                handlers_[i](args...);
            } catch (...) {
                on_failure(std::current_exception());
            }
        }
    }

private:
    // A deque, so a handler that subscribes while it runs does not move itself in memory.
    std::deque<Handler> handlers_;
};

}  // namespace admediation
