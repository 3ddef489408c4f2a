#pragma once
#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace vehiclekit {

// One wheel of a vehicle, on a child object of the vehicle's root; its position
// there is where the suspension is mounted. The vehicle controller gathers its
// wheels when it is enabled.
class VehicleWheel : public engine::Component {
public:
    static void describe(engine::TypeBuilder<VehicleWheel>& type);

    float radius = 0.35f;             // metres
    float suspension_length = 0.25f;  // metres of travel below the mount at rest
    bool steered = false;             // turned by the steering
    bool driven = false;              // gets the engine's force
    bool handbraked = false;          // locked by the handbrake

    // How far the tyre slides rather than rolls, 0 (grips) .. 1 (slides); set by the vehicle.
    float slip() const { return slip_; }

private:
    friend class VehicleController;
    float slip_ = 0.0f;
};

}  // namespace vehiclekit
