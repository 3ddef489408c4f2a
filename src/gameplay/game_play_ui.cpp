#include "gameplay/game_play_ui.h"

#include "platform/engine/type_builder.h"

namespace {
constexpr float kLeaveDelay = 1.5f;
}

void GamePLayUI::describe(engine::TypeBuilder<GamePLayUI>& type) {
    type.field("loading", &GamePLayUI::loading).field("slider", &GamePLayUI::slider);
}

engine::Routine GamePLayUI::Loading(std::string levelName) {
    return frontend::run_loading_screen(world(), {loading, slider, kLeaveDelay}, std::move(levelName));
}
