#pragma once
// A car held against a wall with the throttle goes nowhere: after a moment the HUD
// says how to get out (braking at a standstill reverses).
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class StuckHint : public engine::Component {
public:
    static void describe(engine::TypeBuilder<StuckHint>& type);
    void on_update() override;

    engine::Ref<engine::GameObject> hint;

private:
    float stuck_for_ = 0.0f;  // seconds of throttle without moving
};
