#pragma once
// The loading screen every progress-bar scene change goes through: show the
// panel, wait in game time, load the scene asynchronously and fill the bar
// with progress / 0.9, clamped to 0..1.
#include <optional>
#include <string>

#include "platform/engine/async_load.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui.h"

namespace frontend {

struct LoadingScreen {
    std::optional<engine::Ref<engine::GameObject>> panel;  // none when the caller shows its own panel first
    engine::Ref<engine::Slider> slider;
    float delay = 0.0f;  // seconds of game time before the load starts
};

// Seconds of game time before the load starts: the splash and leaving a level show their
// panel this long, the way from the garage to a level waits longer.
inline constexpr float kPanelLoadingDelay = 1.5f;
inline constexpr float kDriveLoadingDelay = 10.0f;

// The bar's value for a load progress: full once the load's data is in.
float loading_bar_value(float progress);

engine::Routine run_loading_screen(engine::World& world, LoadingScreen screen, std::string scene);

}  // namespace frontend
