#include "app/game_types.h"

#include "frontend/splash_manager.h"
#include "platform/engine/builtin_types.h"
#include "platform/engine/type_builder.h"

namespace app {

void register_game_types() {
    engine::register_engine_types();
    engine::TypeRegistry& types = engine::TypeRegistry::global();
    types.add<SplashManager>("SplashManager");
}

}  // namespace app
