#pragma once
// Under the vehicle on show in the garage: its name and the figures a buyer compares
// (top speed, 0-100 km/h, grip).
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class VehicleFigures : public engine::Component {
public:
    static void describe(engine::TypeBuilder<VehicleFigures>& type);
    void on_update() override;

    engine::Ref<engine::Text> vehicleName;
    engine::Ref<engine::Text> speed;
    engine::Ref<engine::Text> handling;

private:
    engine::Handle shown_;  // the vehicle the labels were written for
};
