#pragma once
// The vehicle kit's camera: follows the player's vehicle from behind and above,
// smoothed; the car-selection behaviour on the same object circles the vehicle
// on show in the garage instead, while it is enabled.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace vehiclekit {

class VehicleController;

class KitCamera : public engine::Component {
public:
    static void describe(engine::TypeBuilder<KitCamera>& type);
    void on_update() override;

    engine::Ref<VehicleController> player_vehicle;
    float distance = 6.5f;   // metres behind the vehicle
    float height = 2.6f;     // metres above it
    float smoothing = 6.0f;  // how fast it closes on its place, per second

private:
    bool placed_ = false;  // the first frame puts it straight in place
};

class CarSelectionCamera : public engine::Component {
public:
    static void describe(engine::TypeBuilder<CarSelectionCamera>& type);
    void on_update() override;

    // A vehicle is framed by its chassis box: its bounding sphere spans `fill` of the
    // view's height, so a van stands as far off as it needs. One without a box is seen
    // from `radius`. The camera's height grows with its distance.
    float fill = 0.6f;
    float radius = 6.0f;  // metres from the vehicle
    float height = 1.8f;  // metres above it, at `radius`
    float degrees_per_second = 12.0f;
    float aim = -0.5f;  // metres above the vehicle's origin it looks at: below leaves room for a caption

private:
    float distance_to(const VehicleController& shown) const;

    float angle_ = 0.0f;  // degrees around the vehicle
};

}  // namespace vehiclekit
