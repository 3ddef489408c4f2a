/*
 * Fills in the win dialog's label once, from the game time and balance noted in on_start.
 */
#include "gameplay/drive_summary.h"

#include <algorithm>
#include <cmath>

#include "gameplay/hud_text.h"
#include "platform/engine/saved_progress.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

void DriveSummary::describe(engine::TypeBuilder<DriveSummary>& type) {
    type.field("dialog", &DriveSummary::dialog).field("label", &DriveSummary::label);
}

void DriveSummary::on_start() {
    started_ = world().time().game_time;
    cash_at_start_ = world().prefs().get_int(progress::keys::scoretext);
}

// Bonus cash is the only cash a drive pays, so what the balance grew by is the bonus.
void DriveSummary::on_update() {
    // Polls for the dialog and writes on the first frame it is visible; written_ then freezes the
    // figures, though time and cash may still change.
    if (written_ || !dialog->active_in_hierarchy()) return;
    written_ = true;
    const auto seconds = static_cast<long>(std::lround(world().time().game_time - started_));
    const long earned =
        std::max<long>(0, static_cast<long>(world().prefs().get_int(progress::keys::scoretext)) - cash_at_start_);
    // 125.4 seconds round to 125 and read 2:05.
    gameplay::write_label(*label, "TIME %ld:%02ld     BONUS CASH +%ld", seconds / 60, seconds % 60, earned);
}
