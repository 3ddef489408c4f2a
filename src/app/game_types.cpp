#include "app/game_types.h"

#include "frontend/splash_manager.h"
#include "gameplay/game_play_ui.h"
#include "garage/car_selection_example.h"
#include "selection/character_selection.h"
#include "platform/engine/builtin_types.h"
#include "platform/engine/type_builder.h"

namespace app {

void register_game_types() {
    engine::register_engine_types();
    engine::TypeRegistry& types = engine::TypeRegistry::global();
    types.add<SplashManager>("SplashManager");
    types.add<GamePLayUI>("GamePLayUI");
    types.add<CarSelectionExample>("CarSelectionExample");
    types.add<CharacterSelection>("CharacterSelection");
}

}  // namespace app
