#pragma once
#include <iosfwd>

namespace engine {
class World;
}
namespace prefs {
class PrefStore;
}

namespace scenario {

// What a player sees: the scene, then every UI object shown, indented by hierarchy.
void show(engine::World& world, std::ostream& out);
// Every saved key with its type and value, sorted by key.
void dump_prefs(const prefs::PrefStore& store, std::ostream& out);

}  // namespace scenario
