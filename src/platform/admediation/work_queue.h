#pragma once
// What the simulated network will do, and when, in simulated seconds. A min-heap on
// (due time, scheduling order), so work due at the same time runs in the order asked.
#include <cstdint>
#include <functional>
#include <vector>

namespace admediation {

class WorkQueue {
public:
    using Work = std::function<void()>;

    void schedule(double due, Work work);
    // Runs the work due at `now`. Work scheduled meanwhile waits for the next call, even
    // when it is due already, so a handler's request never completes in the same delivery.
    void run_due(double now);

private:
    struct Item {
        double due;
        std::uint64_t order;
        Work work;
    };

    std::vector<Item> heap_;
    std::uint64_t next_order_ = 0;
};

}  // namespace admediation
