#pragma once
#include <iosfwd>
#include <string>

namespace admediation {
class Simulation;
enum class FullScreen;
}  // namespace admediation
namespace engine {
class World;
}
namespace prefs {
class PrefStore;
}

namespace scenario {

// What a player sees: the scene, a covering advert, every UI object shown (indented by
// hierarchy), then the banner and the native advert slots.
void show(engine::World& world, const admediation::Simulation& ads, std::ostream& out);

// "interstitial", "rewarded" or "appopen", as scripts name them.
std::string advert_name(admediation::FullScreen advert);
// "none", "hidden" or "shown" for "banner" and "native1".."native4".
std::string view_state(const admediation::Simulation& ads, const std::string& view);
// Every saved key with its type and value, sorted by key.
void dump_prefs(const prefs::PrefStore& store, std::ostream& out);

}  // namespace scenario
