#pragma once
// The game's keys, held by the keyboard, a gamepad, or both: a key is up for the
// game only once no device holds it.
#include <array>
#include <bitset>

#include "platform/engine/input.h"

namespace window {

enum class KeySource { Keyboard, Gamepad };

class KeySources {
public:
    explicit KeySources(engine::Input& input) : input_(input) {}

    void set(KeySource source, engine::Key key, bool held);
    bool held(engine::Key key) const;

private:
    engine::Input& input_;
    std::array<std::bitset<engine::kKeyCount>, 2> held_{};
};

}  // namespace window
