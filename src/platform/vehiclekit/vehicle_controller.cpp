#include "platform/vehiclekit/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/errors.h"
#include "platform/engine/world.h"
#include "platform/vehiclekit/blueprint_checks.h"
#include "platform/vehiclekit/raycast_vehicle.h"
#include "platform/vehiclekit/road_network.h"
#include "platform/vehiclekit/vehicle_kit.h"
#include "platform/vehiclekit/vehicle_wheel.h"

namespace vehiclekit {

namespace {

constexpr float kMetresPerSecondToKmh = 3.6f;
constexpr float kSteerRate = 3.0f;        // full lock to centre in a third of a second
constexpr float kHighSpeedSteer = 0.45f;  // share of the lock left at top speed
constexpr float kReverseShare = 0.5f;     // of the power, backwards
constexpr float kReverseTopKmh = 30.0f;
constexpr float kStandstillKmh = 2.0f;        // below it, the brake pedal reverses
constexpr float kParkingBrakeShare = 0.5f;    // of the brake force, while nobody drives
constexpr float kHandbrakeGrip = 0.45f;       // share of the grip a locked wheel keeps
constexpr float kRollingResistance = 0.015f;  // of the car's weight
// In gear with the throttle shut the engine holds the car back, like a car's: with the
// rolling, 45 km/h comes down to about 27 in five seconds. It fades out at walking pace.
constexpr float kEngineBraking = 0.085f;  // of the car's weight
constexpr float kEngineBrakingFadeKmh = 10.0f;
constexpr float kDragShare = 0.35f;      // of the power that air drag takes at top speed
constexpr float kTopSpeedTaper = 0.12f;  // the engine fades over this last share of the top speed
constexpr float kFallDepth = -25.0f;     // metres below which a car has left the world
constexpr float kSafeStandDot = 0.7f;    // upright enough to count as standing on its wheels
constexpr float kTippedDot = 0.3f;       // leaning further than this, it lies on its side or roof
constexpr float kTippedSeconds = 3.0f;   // lying so this long, it is set back on its wheels
constexpr float kRightingLift = 1.0f;    // metres above where it lay, to drop onto its wheels

glm::vec3 forward_of(const engine::GameObject& o) { return o.world_rotation() * glm::vec3(0.0f, 0.0f, -1.0f); }

float forward_kmh(const engine::Rigidbody& body, const engine::GameObject& car) {
    return glm::dot(body.velocity, forward_of(car)) * kMetresPerSecondToKmh;
}

}  // namespace

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

void VehicleController::describe(engine::TypeBuilder<VehicleController>& type) {
    type.field("can_control", &VehicleController::can_control)
        .field("throttle_input", &VehicleController::throttle_input)
        .field("engine_running", &VehicleController::engine_running)
        .field("player_on_enable", &VehicleController::player_on_enable)
        .field("power", &VehicleController::power)
        .field("brake_force", &VehicleController::brake_force)
        .field("grip", &VehicleController::grip)
        .field("top_speed_kmh", &VehicleController::top_speed_kmh)
        .field("max_steer_degrees", &VehicleController::max_steer_degrees)
        .field("sprint_seconds", &VehicleController::sprint_seconds)
        .field("turning_circle_m", &VehicleController::turning_circle_m)
        .field("engine_sound", &VehicleController::engine_sound)
        .operation("StartEngine", &VehicleController::start_engine)
        .check(check_vehicle);
}

void VehicleController::on_enable() {
    kit_ = &VehicleKit::of(world());
    gather_wheels();
    world().physics().add_agent(*this, *this);
    if (player_on_enable) kit_->register_player_vehicle(*this);
    if (engine_running)
        if (engine::AudioSource* sound = engine_sound.get(); sound && !sound->playing()) sound->Play();
}

void VehicleController::on_disable() {
    world().physics().remove_agent(*this);
    vehicle_.reset();
    if (engine::AudioSource* sound = engine_sound.get()) sound->Stop();
}

void VehicleController::bodies_removed() { vehicle_.reset(); }

void VehicleController::gather_wheels() {
    wheels_.clear();
    auto visit = [this](engine::GameObject& object, auto& self) -> void {
        for (const auto& child : object.children()) {
            if (auto* wheel = child->get_component<VehicleWheel>()) wheels_.push_back(wheel);
            self(*child, self);
        }
    };
    visit(game_object(), visit);
    trail_ = SkidTrail{};
}

void VehicleController::start_engine() {
    engine_running = true;
    if (engine::AudioSource* sound = engine_sound.get(); sound && !sound->playing()) sound->Play();
}

float VehicleController::speed_kmh() const { return glm::length(rigidbody().velocity) * kMetresPerSecondToKmh; }

float VehicleController::forward_speed_kmh() const { return forward_kmh(rigidbody(), game_object()); }

float VehicleController::engine_pitch() const {
    if (!engine_running) return 0.0f;
    return 1.0f + 1.5f * std::min(speed_kmh() / std::max(top_speed_kmh, 1.0f), 1.0f);
}

engine::Rigidbody& VehicleController::rigidbody() const {
    // Read several times a frame: looked up again only once the one found last is gone.
    if (engine::Rigidbody* body = rigidbody_.get()) return *body;
    auto* body = game_object().get_component<engine::Rigidbody>();
    if (!body) throw engine::MissingReference("the vehicle \"" + game_object().path() + "\" has no Rigidbody");
    rigidbody_ = body;
    return *body;
}

void VehicleController::build_vehicle(btRigidBody& chassis) {
    // The chassis body sits at the collider's centre; wheel objects are placed in the root's frame.
    // A new centre builds the body again, and so the vehicle.
    auto* collider = game_object().get_component<engine::BoxCollider>();
    chassis_centre_ = collider ? collider->center : glm::vec3(0.0f);
    std::vector<WheelMount> mounts;
    mounts.reserve(wheels_.size());
    for (const engine::Ref<VehicleWheel>& w : wheels_) {
        const glm::vec3 rest = w->game_object().transform().position - chassis_centre_;
        mounts.push_back(
            {engine::to_bt(rest + glm::vec3(0.0f, w->suspension_length, 0.0f)), w->radius, w->suspension_length});
    }
    vehicle_ = std::make_unique<RaycastVehicle>(world().physics().impl(), chassis, mounts);
    vehicle_body_ = engine::Physics::body_of(rigidbody());
}

void VehicleController::before_physics_step(float step) {
    engine::Rigidbody& body = rigidbody();
    btRigidBody* chassis = engine::Physics::bullet_body(body);
    if (std::any_of(wheels_.begin(), wheels_.end(), [](const engine::Ref<VehicleWheel>& w) { return !w; })) {
        gather_wheels();
        vehicle_.reset();
    }
    if (!chassis || wheels_.empty()) {
        vehicle_.reset();
        return;
    }
    if (!vehicle_ || vehicle_body_ != engine::Physics::body_of(body)) build_vehicle(*chassis);

    DriveInputs inputs;
    if (can_control && engine_running) {
        inputs = autopilot_ ? *autopilot_ : kit_->player_inputs(world());
        throttle_input = inputs.throttle;
    }
    apply(inputs, forward_kmh(body, game_object()), step);
}

void VehicleController::apply(const DriveInputs& asked, float speed, float step) {
    const bool driving = can_control && engine_running;
    DriveInputs in = asked;
    in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    in.brake = std::clamp(in.brake, 0.0f, 1.0f);
    in.steer = std::clamp(in.steer, -1.0f, 1.0f);
    applied_ = in;

    const float top = std::max(top_speed_kmh, 1.0f);
    // Steering follows the input at a finite rate, and gives less lock at speed.
    const float change = std::clamp(in.steer - steer_, -kSteerRate * step, kSteerRate * step);
    steer_ += change;
    const float lock = 1.0f - (1.0f - kHighSpeedSteer) * std::min(std::abs(speed) / top, 1.0f);
    const float angle = -steer_ * glm::radians(max_steer_degrees) * lock;  // a positive angle turns left

    float drive = 0.0f;  // newtons, over all driven wheels
    float brake = 0.0f;  // newtons, over all wheels
    if (!driving) {
        brake = brake_force * kParkingBrakeShare;
    } else if (in.brake > 0.0f && speed > kStandstillKmh) {
        brake = brake_force * in.brake;
    } else if (in.brake > 0.0f) {
        if (speed > -kReverseTopKmh) drive = -power * kReverseShare * in.brake;
    } else if (in.throttle > 0.0f && speed < -kStandstillKmh) {
        brake = brake_force * in.throttle;  // rolling back: the throttle first stops it
    } else if (in.throttle > 0.0f) {
        const float fade = std::clamp((top - speed) / (kTopSpeedTaper * top), 0.0f, 1.0f);
        drive = power * in.throttle * fade;
    }
    const std::size_t n = wheels_.size();
    std::vector<RaycastWheel>& wheels = vehicle_->wheels();
    int driven = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const VehicleWheel& w = *wheels_[i];
        RaycastWheel& wheel = wheels[i];
        wheel.steering = w.steered ? angle : 0.0f;
        const bool locked = in.handbrake && driving && w.handbraked;
        wheel.brake_force = brake / static_cast<float>(n);
        if (locked) wheel.brake_force = std::max(wheel.brake_force, brake_force / static_cast<float>(n) * 2.0f);
        driven += w.driven;
        wheel.engine_force = w.driven && !locked ? drive : 0.0f;  // shared out below
        wheel.grip = locked ? grip * kHandbrakeGrip : grip;
    }
    if (driven > 1)
        for (RaycastWheel& wheel : wheels) wheel.engine_force /= static_cast<float>(driven);

    // What tyres and air take, so that a car left alone slows down and the top speed holds.
    btRigidBody& chassis = vehicle_->chassis();
    const btVector3 velocity = chassis.getLinearVelocity();
    const float metres_per_second = velocity.length();
    if (metres_per_second > 0.05f) {
        const float mass = 1.0f / chassis.getInvMass();
        const float top_ms = top / kMetresPerSecondToKmh;
        const float drag = kDragShare * power / (top_ms * top_ms) * metres_per_second * metres_per_second;
        const float rolling = kRollingResistance * mass * 9.81f;
        const bool coasting = driving && in.throttle == 0.0f && in.brake == 0.0f;
        const float engine =
            coasting ? kEngineBraking * mass * 9.81f * std::min(std::abs(speed) / kEngineBrakingFadeKmh, 1.0f) : 0.0f;
        chassis.applyCentralForce(-velocity / metres_per_second * (drag + rolling + engine));
    }
}

void VehicleController::after_physics_step(float step) {
    if (!vehicle_) return;
    VehicleKit& kit = *kit_;
    bool standing = true;
    float most_slip = 0.0f;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        const RaycastWheel& wheel = vehicle_->wheels()[i];
        standing = standing && wheel.on_ground;
        const float slip = wheel.on_ground ? std::clamp(1.0f - wheel.skid, 0.0f, 1.0f) : 0.0f;
        wheels_[i]->slip_ = slip;
        most_slip = std::max(most_slip, slip);
        if (wheel.on_ground &&
            kit.skid_marks().lay(trail_, i, engine::to_glm(wheel.contact), slip) == SkidMarks::Laid::SecondOfNewTrail)
            kit.new_skid_trail(world(), *this);
    }
    SkidMarks::settle(trail_, most_slip, step);
    place_wheels();
    const engine::GameObject& car = game_object();
    const glm::vec3 position = car.world_position();
    const glm::quat rotation = car.world_rotation();
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    if (standing && up.y > kSafeStandDot) {
        safe_position_ = position;
        safe_rotation_ = rotation;
        has_safe_pose_ = true;
    }
    if (!guard_against_falling(position, rotation)) right_if_tipped(position, rotation, step);
}

void VehicleController::place_wheels() {
    // The wheel objects follow the suspension, the steering and the rolling.
    const std::vector<RaycastWheel>& wheels = vehicle_->wheels();
    const glm::vec3 up(0.0f, 1.0f, 0.0f), axle(1.0f, 0.0f, 0.0f);
    float steering = 0.0f;
    glm::quat steered(1.0f, 0.0f, 0.0f, 0.0f);  // the steered wheels share one angle
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const RaycastWheel& wheel = wheels[i];
        if (wheel.steering != 0.0f && wheel.steering != steering) {
            steering = wheel.steering;
            steered = glm::angleAxis(steering, up);
        }
        engine::Transform& t = wheels_[i]->game_object().transform();
        t.position =
            engine::to_glm(wheel.mount.connection) + chassis_centre_ - glm::vec3(0.0f, wheel.spring_length, 0.0f);
        t.rotation = glm::angleAxis(wheel.rotation, axle);
        if (wheel.steering != 0.0f) t.rotation = steered * t.rotation;
    }
}

bool VehicleController::guard_against_falling(glm::vec3 at, glm::quat facing) {
    if (at.y > kFallDepth) return false;
    // Back on the road where it left it, facing along the road; else where it last stood.
    glm::vec3 position = safe_position_;
    glm::quat rotation = safe_rotation_;
    if (const RoadNetwork* roads = RoadNetwork::find(world())) {
        if (const auto spot = roads->nearest_spot(safe_position_, facing * glm::vec3(0.0f, 0.0f, -1.0f))) {
            position = spot->position;
            rotation = spot->rotation;
        }
    } else if (!has_safe_pose_) {
        return false;
    }
    put_back(position + glm::vec3(0.0f, 0.5f, 0.0f), rotation);
    return true;
}

void VehicleController::right_if_tipped(glm::vec3 at, glm::quat facing, float step) {
    const glm::vec3 up = facing * glm::vec3(0.0f, 1.0f, 0.0f);
    if (up.y > kTippedDot) {
        tipped_seconds_ = 0.0f;
        return;
    }
    tipped_seconds_ += step;
    if (tipped_seconds_ < kTippedSeconds) return;
    // Where it lies, facing the way it faced; a car on its nose faces the way its roof did.
    glm::vec3 heading = facing * glm::vec3(0.0f, 0.0f, -1.0f);
    if (glm::length(glm::vec2(heading.x, heading.z)) < 0.1f) heading = up;
    heading.y = 0.0f;
    put_back(at + glm::vec3(0.0f, kRightingLift, 0.0f),
             glm::quatLookAt(glm::normalize(heading), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void VehicleController::put_back(glm::vec3 position, glm::quat rotation) {
    game_object().transform().position = position;
    game_object().transform().rotation = rotation;
    engine::Rigidbody& body = rigidbody();
    body.velocity = glm::vec3(0.0f);
    body.angularVelocity = glm::vec3(0.0f);
    steer_ = 0.0f;
    tipped_seconds_ = 0.0f;
}

}  // namespace vehiclekit
