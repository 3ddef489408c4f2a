#pragma once
// The HUD's speed read-out: the player's vehicle in km/h, with "R" while it reverses.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class Speedometer : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Speedometer>& type);
    void on_update() override;

    engine::Ref<engine::Text> label;

private:
    // The label is rewritten only when the whole number or the direction changes.
    std::int32_t shown_ = -1;
    bool reversing_ = false;
};
