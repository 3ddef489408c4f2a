/*
 * Compares a key's combined state before and after one device's change, so the input hears one
 * press and one release even when both devices hold it.
 */
#include "app/window/key_sources.h"

namespace window {

void KeySources::set(KeySource source, engine::Key key, bool held) {
    const auto k = static_cast<std::size_t>(key);
    const bool before = this->held(key);
    held_[static_cast<std::size_t>(source)][k] = held;
    const bool after = this->held(key);
    if (after && !before) input_.press_key(key);
    if (before && !after) input_.release_key(key);
}

bool KeySources::held(engine::Key key) const {
    const auto k = static_cast<std::size_t>(key);
    return held_[0][k] || held_[1][k];
}

}  // namespace window
