/*
 * Leaves one vehicle of the level active, the one stored as selected, and gives its controller to
 * the camera. Ten seconds later vdoData switches the three vdoPlayerData objects over.
 */
#include "gameplay/manager.h"

#include "platform/engine/component_lookup.h"
#include "platform/engine/saved_progress.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "progress/keys.h"

namespace {
constexpr float kPlayerDataDelay = 10.0f;
}

void Manager::describe(engine::TypeBuilder<Manager>& type) {
    type.field("vdoPlayerData", &Manager::vdoPlayerData)
        .field("AllVehicles", &Manager::AllVehicles)
        .field("vehicleCamera", &Manager::vehicleCamera)
        .operation("vdoData", &Manager::vdoData);
}

std::ptrdiff_t Manager::selected_vehicle() const {
    const std::int32_t stored = world().prefs().get_int(progress::keys::SelectedRCCVehicle);
    // With four vehicles a stored 3 is used as it is, while 4 or -1 falls back to 0. The list must
    // hold at least one vehicle, since 0 is returned for an empty one too.
    return stored >= 0 && static_cast<std::size_t>(stored) < AllVehicles.size() ? stored : 0;
}

void Manager::on_start() {
    const auto count = static_cast<std::ptrdiff_t>(AllVehicles.size());
    // Everything is switched off first, so it does not matter which vehicles the scene was saved
    // with active.
    for (std::ptrdiff_t i = 0; i < count; ++i) AllVehicles[i]->set_active(false);
    AllVehicles[selected_vehicle()]->set_active(true);
    vehicleCamera->player_vehicle =
        &engine::component_of<vehiclekit::VehicleController>(*AllVehicles[selected_vehicle()]);
    invoke("vdoData", kPlayerDataDelay);
}

// Needs at least three entries in the list.
void Manager::vdoData() {
    vdoPlayerData[0]->set_active(true);
    vdoPlayerData[1]->set_active(true);
    vdoPlayerData[2]->set_active(false);
}
