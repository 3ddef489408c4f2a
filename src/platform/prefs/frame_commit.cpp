/*
 * Runs one store commit per call and stops its standard exceptions here, so a failing store does
 * not interrupt the frame loop.
 */
#include "platform/prefs/frame_commit.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/pref_store.h"

namespace prefs {

void FrameCommit::frame_ended(engine::FrameEnd) {
    try {
        store_.commit();
    } catch (const std::exception& e) {
        // One line, not one a frame.
        if (failed_commits_++ == 0)
            log_.error(std::string("saving progress failed: ") + e.what() + "; trying again every frame");
        return;
    }
    if (failed_commits_ > 0) {
        log_.info("saving progress works again, after " + std::to_string(failed_commits_) + " failed tries");
        // Back to zero, so that the next failure counts as a first one and is logged again.
        failed_commits_ = 0;
    }
}

}  // namespace prefs
