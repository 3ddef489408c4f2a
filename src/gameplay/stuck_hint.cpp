/*
 * Times how long the throttle is held past half while the car barely moves, and shows the hint
 * object at two seconds. Any update that fails the test puts the timer back to zero.
 */
#include "gameplay/stuck_hint.h"

#include <cmath>

#include "platform/engine/type_builder.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace {

constexpr float kStuckSeconds = 2.0f;
constexpr float kStandingKmh = 2.0f;  // slower than this with the throttle held is stuck
constexpr float kMovingKmh = 5.0f;    // the hint goes once the car moves again

}  // namespace

void StuckHint::describe(engine::TypeBuilder<StuckHint>& type) { type.field("hint", &StuckHint::hint); }

void StuckHint::on_update() {
    const vehiclekit::VehicleController* vehicle = vehiclekit::VehicleKit::of(world()).player_vehicle().get();
    const float speed = vehicle ? std::abs(vehicle->forward_speed_kmh()) : 0.0f;
    const bool pushing = vehicle && vehicle->applied_inputs().throttle > 0.5f && speed < kStandingKmh;
    stuck_for_ = pushing ? stuck_for_ + world().time().delta : 0.0f;
    if (stuck_for_ >= kStuckSeconds && !hint->active_self()) hint->set_active(true);
    // The two speed limits leave a gap: at 3 km/h the timer resets but a hint already up stays,
    // which stops it flickering around one threshold.
    if (hint->active_self() && speed > kMovingKmh) hint->set_active(false);
}
