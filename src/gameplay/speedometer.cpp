/*
 * Each update reads the player's vehicle, rounds its speed and compares the result with the pair
 * last written, so an unchanged read-out skips the text formatting.
 */
#include "gameplay/speedometer.h"

#include <cmath>

#include "gameplay/hud_text.h"
#include "platform/engine/type_builder.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

void Speedometer::describe(engine::TypeBuilder<Speedometer>& type) { type.field("label", &Speedometer::label); }

namespace {
constexpr float kReversingKmh = 0.5f;  // slower than this backwards is standing
}

void Speedometer::on_update() {
    const engine::Ref<vehiclekit::VehicleController> vehicle = vehiclekit::VehicleKit::of(world()).player_vehicle();
    // Rounds to the nearest whole number, so 49.6 shows as 50; without a vehicle the read-out is
    // 0.
    const auto speed = vehicle ? static_cast<std::int32_t>(std::lround(vehicle->speed_kmh())) : 0;
    const bool reversing = vehicle && vehicle->forward_speed_kmh() < -kReversingKmh;
    // shown_ starts at -1, so a standing car's 0 still gets written the first time.
    if (speed == shown_ && reversing == reversing_) return;
    shown_ = speed;
    reversing_ = reversing;
    gameplay::write_label(*label, reversing ? "R  %d km/h" : "%d km/h", speed);
}
