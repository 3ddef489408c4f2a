#pragma once
// The root component of every vehicle: the tuning of the car (its prefab's own
// numbers), the flags the game writes, and the raycast vehicle it drives. Inputs
// count only while `can_control` and `engine_running` are both set; otherwise the
// parking brake holds the car.
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/physics.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"
#include "platform/vehiclekit/drive_inputs.h"
#include "platform/vehiclekit/skid_marks.h"

namespace vehiclekit {

class VehicleKit;
class VehicleWheel;
struct RaycastVehicle;

class VehicleController : public engine::Component, public engine::PhysicsAgent {
public:
    VehicleController();
    ~VehicleController() override;
    static void describe(engine::TypeBuilder<VehicleController>& type);
    void on_enable() override;
    void on_disable() override;
    void before_physics_step(float step) override;
    void after_physics_step(float step) override;
    void bodies_removed() override;

    // Written by the game.
    bool can_control = false;
    float throttle_input = 0.0f;  // the throttle the driver holds, 0 .. 1
    bool engine_running = false;
    // Registers itself as the player's vehicle each time it is enabled (a gameplay scene's vehicles).
    bool player_on_enable = false;

    // Tuning, per vehicle.
    float power = 4000.0f;         // newtons of drive force at full throttle
    float brake_force = 8000.0f;   // newtons of braking, all wheels together
    float grip = 1.5f;             // tyre friction
    float top_speed_kmh = 160.0f;  // the engine gives no force beyond it
    float max_steer_degrees = 32.0f;
    // Stated figures, which the car's tests hold it to.
    float sprint_seconds = 10.0f;                   // from rest to 100 km/h at full throttle
    float turning_circle_m = 12.0f;                 // across the circle at full lock, walking pace
    engine::Ref<engine::AudioSource> engine_sound;  // the engine note, played while it runs

    void start_engine();
    float speed_kmh() const;
    // Speed along the way the car faces, km/h; negative when reversing.
    float forward_speed_kmh() const;
    // The chassis body; throws MissingReference when the vehicle has none.
    engine::Rigidbody& rigidbody() const;
    // The wheels on the vehicle's children, in scene order. A wheel destroyed while the car is
    // enabled is let go at the next step, and the car goes on with the others.
    const std::vector<engine::Ref<VehicleWheel>>& wheels() const { return wheels_; }
    // The inputs used in the last step, after the flags had their say.
    const DriveInputs& applied_inputs() const { return applied_; }
    // The engine note's pitch: 1 at idle, rising with speed.
    float engine_pitch() const;

    // Drives with these inputs instead of the player's until released (the runner's autopilot).
    void drive_by(const DriveInputs& inputs) { autopilot_ = inputs; }
    void release_autopilot() { autopilot_.reset(); }

private:
    void gather_wheels();
    void build_vehicle(btRigidBody& chassis);
    // SPEED: km/h along the way the car faces.
    void apply(const DriveInputs& inputs, float speed, float step);
    void place_wheels();
    // Given where the car is after the step. True when it fell and was put back.
    bool guard_against_falling(glm::vec3 at, glm::quat facing);
    void right_if_tipped(glm::vec3 at, glm::quat facing, float step);
    // Sets the car down at POSITION facing ROTATION, at rest.
    void put_back(glm::vec3 position, glm::quat rotation);

    VehicleKit* kit_ = nullptr;                         // the world's, which outlives its components; looked up once
    mutable engine::Ref<engine::Rigidbody> rigidbody_;  // the chassis' body, as last found
    std::vector<engine::Ref<VehicleWheel>> wheels_;
    SkidTrail trail_;
    std::unique_ptr<RaycastVehicle> vehicle_;
    engine::Handle vehicle_body_;     // the chassis body the raycast vehicle was built on
    glm::vec3 chassis_centre_{0.0f};  // the chassis body's place on the root: its collider's centre
    std::optional<DriveInputs> autopilot_;
    DriveInputs applied_;
    float steer_ = 0.0f;             // the wheels' steering now, -1 .. 1, following the input smoothly
    glm::vec3 safe_position_{0.0f};  // where it last stood on its wheels
    glm::quat safe_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool has_safe_pose_ = false;
    float tipped_seconds_ = 0.0f;  // how long it has lain on its roof or side
};

}  // namespace vehiclekit
