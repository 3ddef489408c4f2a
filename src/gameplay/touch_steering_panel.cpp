/*
 * Compares the kit's mobile controller setting with Touch once, at start, and sets the controls
 * object active or inactive to match.
 */
#include "gameplay/touch_steering_panel.h"

#include "platform/engine/type_builder.h"
#include "platform/vehiclekit/vehicle_kit.h"

void TouchSteeringPanel::describe(engine::TypeBuilder<TouchSteeringPanel>& type) {
    type.field("controls", &TouchSteeringPanel::controls);
}

void TouchSteeringPanel::on_start() {
    controls->set_active(vehiclekit::VehicleKit::of(world()).mobile_controller() ==
                         vehiclekit::MobileController::Touch);
}
