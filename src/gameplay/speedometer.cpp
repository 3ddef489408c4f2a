#include "gameplay/speedometer.h"

#include <cmath>
#include <string>

#include "platform/engine/type_builder.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

void Speedometer::describe(engine::TypeBuilder<Speedometer>& type) { type.field("label", &Speedometer::label); }

void Speedometer::on_update() {
    const engine::Ref<vehiclekit::VehicleController> vehicle = vehiclekit::VehicleKit::of(world()).player_vehicle();
    const auto speed = vehicle ? static_cast<std::int32_t>(std::lround(vehicle->speed_kmh())) : 0;
    if (speed == shown_) return;
    shown_ = speed;
    label->text = std::to_string(speed);
    label->text += " km/h";
}
