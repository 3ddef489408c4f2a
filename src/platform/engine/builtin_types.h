#pragma once

namespace engine {

// Registers the engine's own component types; safe to call more than once.
void register_engine_types();

}  // namespace engine
