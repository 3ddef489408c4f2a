#include "platform/engine/routine.h"

namespace engine {

bool Routine::step() {
    if (done()) return false;
    auto& promise = handle_.promise();
    // A small tolerance so that sums of frame steps land on round delays.
    if (promise.wait == promise_type::Wait::GameTime && *promise.game_clock + 1e-7 < promise.resume_at) return true;
    promise.wait = promise_type::Wait::None;
    // The step may start other routines and move this object; use only the handle from here on.
    const Handle handle = handle_;
    handle.resume();
    if (promise.fault) std::rethrow_exception(std::exchange(promise.fault, nullptr));
    return !handle.done();
}

}  // namespace engine
