/*
 * Publishes a wheel's tuning by field name and ties check_wheel to the type; slip_ is left out, as
 * the vehicle sets it.
 */
#include "platform/vehiclekit/vehicle_wheel.h"

#include "platform/vehiclekit/blueprint_checks.h"

namespace vehiclekit {

void VehicleWheel::describe(engine::TypeBuilder<VehicleWheel>& type) {
    type.field("radius", &VehicleWheel::radius)
        .field("suspension_length", &VehicleWheel::suspension_length)
        .field("steered", &VehicleWheel::steered)
        .field("driven", &VehicleWheel::driven)
        .field("handbraked", &VehicleWheel::handbraked)
        .check(check_wheel);
}

}  // namespace vehiclekit
