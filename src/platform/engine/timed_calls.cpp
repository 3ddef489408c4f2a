/*
 * Keeps delayed calls in a heap whose front is the earliest, with the scheduling number settling
 * ties.
 */
#include "platform/engine/timed_calls.h"

#include <algorithm>

#include "platform/engine/due.h"

namespace engine {

namespace {
// std heap functions keep the largest first; "later" is larger here.
bool later(const TimedCall& a, const TimedCall& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }
}  // namespace

void TimedCalls::schedule(double due, Handle component, const OperationInfo& operation) {
    heap_.push_back({due, next_order_++, component, &operation});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void TimedCalls::drop_dead() {
    std::erase_if(heap_, [](const TimedCall& call) { return !HandleTable::global().find(call.component); });
    // Erasing from the middle breaks the heap order, which schedule and pop_due both depend on.
    std::make_heap(heap_.begin(), heap_.end(), later);
}

bool TimedCalls::pop_due(double now, TimedCall& call) {
    if (heap_.empty() || !is_due(heap_.front().due, now)) return false;
    // This moves the earliest call to the back, where it can be removed cheaply.
    std::pop_heap(heap_.begin(), heap_.end(), later);
    call = heap_.back();
    heap_.pop_back();
    return true;
}

}  // namespace engine
