/*
 * Keeps scheduled work in a heap and runs what is due in batches.
 */
#include "platform/admediation/work_queue.h"

#include <algorithm>

namespace admediation {

namespace {

// The heap's order: the earliest item on top.
constexpr auto later = [](const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; };

}  // namespace

void WorkQueue::schedule(double due, Work work) {
    // The rising number settles ties: two items due at 2.0 run in the order scheduled, since the
    // heap alone keeps no such order.
    heap_.push_back({due, next_order_++, std::move(work)});
    std::ranges::push_heap(heap_, later);
}

void WorkQueue::run_due(double now) {
    std::vector<Item> due;
    while (!heap_.empty() && heap_.front().due <= now) {
        std::ranges::pop_heap(heap_, later);
        due.push_back(std::move(heap_.back()));
        heap_.pop_back();
    }
    for (const Item& item : due) item.work();
}

}  // namespace admediation
