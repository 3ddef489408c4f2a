#pragma once
// Shows the on-screen driving controls only to a player who chose touch steering.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class TouchSteeringPanel : public engine::Component {
public:
    static void describe(engine::TypeBuilder<TouchSteeringPanel>& type);
    void on_start() override;

    engine::Ref<engine::GameObject> controls;
};
