#pragma once
// The root component of every vehicle: the tuning of the car (its prefab's own
// numbers), the flags the game writes, and the inputs it drives by.
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/physics.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace vehiclekit {

class VehicleWheel;

class VehicleController : public engine::Component {
public:
    static void describe(engine::TypeBuilder<VehicleController>& type);
    void on_enable() override;

    // Written by the game.
    bool can_control = false;
    float throttle_input = 0.0f;
    bool engine_running = false;
    // Registers itself as the player's vehicle each time it is enabled (a gameplay scene's vehicles).
    bool player_on_enable = false;

    // Tuning, per vehicle.
    float power = 4000.0f;         // newtons of drive force at full throttle
    float brake_force = 80.0f;     // braking per wheel, as the physics counts it
    float grip = 1.5f;             // tyre friction
    float top_speed_kmh = 160.0f;  // the engine gives no force beyond it
    float max_steer_degrees = 32.0f;
    engine::Ref<engine::AudioSource> engine_sound;  // the engine note, played while it runs

    void start_engine();
    float speed_kmh() const;
    // The chassis body; throws MissingReference when the vehicle has none.
    engine::Rigidbody& rigidbody() const;
    // The wheels on the vehicle's children, in scene order.
    const std::vector<VehicleWheel*>& wheels() const { return wheels_; }

private:
    void gather_wheels();

    std::vector<VehicleWheel*> wheels_;
};

}  // namespace vehiclekit
