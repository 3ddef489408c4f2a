/*
 * Runs the loading screen as a routine and scales load progress for the bar, so 0.45 gives 0.5 and
 * 0.9 gives 1.
 */
#include "frontend/loading_screen.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace frontend {

float loading_bar_value(float progress) {
    return std::clamp(progress / engine::AsyncLoad::kLoadedProgress, 0.0f, 1.0f);
}

engine::Routine run_loading_screen(engine::World& world, LoadingScreen screen, std::string scene) {
    if (screen.panel) (*screen.panel)->set_active(true);
    co_await engine::wait_seconds(screen.delay);
    const auto load = world.load_scene_async(scene);
    // Polled once a frame; the bar keeps its last value when done() turns true.
    while (!load->done()) {
        screen.slider->set_value(loading_bar_value(load->progress()));
        co_await engine::next_frame();
    }
    co_await engine::next_frame();
}

}  // namespace frontend
