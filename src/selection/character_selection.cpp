#include "selection/character_selection.h"

#include "platform/engine/type_builder.h"

namespace {
constexpr float kDriveDelay = 10.0f;
}

void CharacterSelection::describe(engine::TypeBuilder<CharacterSelection>& type) {
    type.field("loadingtwo", &CharacterSelection::loadingtwo).field("slidertwo", &CharacterSelection::slidertwo);
}

engine::Routine CharacterSelection::Loadingtwo(std::string levelName) {
    return frontend::run_loading_screen(world(), {std::nullopt, slidertwo, kDriveDelay}, std::move(levelName));
}
