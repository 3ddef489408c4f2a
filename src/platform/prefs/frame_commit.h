#pragma once
#include <cstddef>

#include "platform/engine/frame_end.h"

namespace engine {
class Log;
}

namespace prefs {

class PrefStore;

// Commits the store's writes at the end of every frame and at each checkpoint, so a
// crash loses at most the frame in progress. Writes that fail stay pending for the next
// try; the failure is logged once, and once more when saving works again.
class FrameCommit final : public engine::FrameEndListener {
public:
    FrameCommit(PrefStore& store, engine::Log& log) : store_(store), log_(log) {}
    void frame_ended(engine::FrameEnd moment) override;
    // Commits that failed since the last one that worked.
    std::size_t failed_commits() const { return failed_commits_; }

private:
    PrefStore& store_;
    engine::Log& log_;
    std::size_t failed_commits_ = 0;
};

}  // namespace prefs
