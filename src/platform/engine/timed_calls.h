#pragma once
// Operations run by name after a delay in game time. A min-heap on
// (due time, scheduling order), so same-time calls run in the order asked.
#include <cstdint>
#include <vector>

#include "platform/engine/handle.h"

namespace engine {

struct OperationInfo;

struct TimedCall {
    double due = 0.0;
    std::uint64_t order = 0;
    Handle component;
    const OperationInfo* operation = nullptr;
};

class TimedCalls {
public:
    TimedCalls() { heap_.reserve(256); }

    void schedule(double due, Handle component, const OperationInfo& operation);
    // Removes and returns the earliest call due at `now`; false when none is due.
    bool pop_due(double now, TimedCall& call);
    std::size_t pending() const { return heap_.size(); }
    // Forgets the calls of components that are gone, so far-future calls of
    // unloaded scenes do not pile up.
    void drop_dead();

private:
    std::vector<TimedCall> heap_;
    std::uint64_t next_order_ = 0;
};

}  // namespace engine
