/*
 * Hands the garage's scene name to the shared loading routine as the splash starts.
 */
#include "frontend/splash_manager.h"

#include "frontend/scene_names.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"

void SplashManager::describe(engine::TypeBuilder<SplashManager>& type) {
    type.field("loading", &SplashManager::loading).field("slider", &SplashManager::slider);
}

void SplashManager::on_start() {
    // The wait before the load runs in game time, so a scale left at 0 would never let it end.
    world().set_time_scale(1.0f);
    start_routine(Loading(std::string(scenes::garage)));
}

engine::Routine SplashManager::Loading(std::string levelName) {
    return frontend::run_loading_screen(world(), {loading, slider, frontend::kPanelLoadingDelay}, std::move(levelName));
}
