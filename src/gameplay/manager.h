#pragma once
// The level's set-up: the vehicle chosen in the garage is the one that drives,
// and the kit camera follows it.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/list.h"
#include "platform/engine/ref.h"
#include "platform/vehiclekit/kit_camera.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class Manager : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Manager>& type);

    void on_start() override;
    void vdoData();

    engine::List<engine::Ref<engine::GameObject>> vdoPlayerData;
    engine::List<engine::Ref<engine::GameObject>> AllVehicles;
    engine::Ref<vehiclekit::KitCamera> vehicleCamera;

private:
    // The stored choice, or vehicle 0 when it names no vehicle of this level.
    std::ptrdiff_t selected_vehicle() const;
};
