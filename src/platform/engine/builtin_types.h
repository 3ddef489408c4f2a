#pragma once

namespace engine {

class TypeRegistry;

// The engine's own component types; the registry adds them itself, before its first use.
void register_engine_types(TypeRegistry& types);

}  // namespace engine
