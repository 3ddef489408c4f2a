#pragma once

namespace app {

// Registers the engine's and every game component type; safe to call more than once.
void register_game_types();

}  // namespace app
