#include "platform/engine/routine.h"

#include "platform/engine/due.h"

namespace engine {

bool Routine::step() {
    if (done()) return false;
    auto& promise = handle_.promise();
    if (promise.wait == promise_type::Wait::GameTime && !is_due(promise.resume_at, *promise.game_clock)) return true;
    promise.wait = promise_type::Wait::None;
    // The step may start other routines and move this object; use only the handle from here on.
    const Handle handle = handle_;
    handle.resume();
    if (promise.fault) std::rethrow_exception(std::exchange(promise.fault, nullptr));
    return !handle.done();
}

}  // namespace engine
