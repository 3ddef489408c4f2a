#include "platform/vehiclekit/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/world.h"
#include "platform/vehiclekit/road_network.h"
#include "platform/vehiclekit/vehicle_controller.h"

namespace vehiclekit {

namespace {

constexpr float kReach = 5.0f;  // metres from a waypoint that count as there
constexpr float kCruiseKmh = 45.0f;
constexpr float kCornerKmh = 22.0f;       // into a turn, and on the last stretch
constexpr float kSlowDownMetres = 22.0f;  // before a turn or the target
constexpr float kFullLockAngle = 0.45f;   // radians off course that take full lock
constexpr float kThrottleGain = 0.12f;    // throttle per km/h short of the speed wanted
constexpr float kBrakeMargin = 8.0f;      // km/h too fast before it brakes
constexpr float kStuckSeconds = 2.0f;
constexpr float kReverseSeconds = 1.5f;

// Angle from the car's heading to `to`, on the ground: negative left, positive right.
float bearing(const engine::GameObject& car, glm::vec3 to) {
    const glm::quat r = car.world_rotation();
    const glm::vec3 d = to - car.world_position();
    const float ahead = glm::dot(d, r * glm::vec3(0.0f, 0.0f, -1.0f));
    const float right = glm::dot(d, r * glm::vec3(1.0f, 0.0f, 0.0f));
    return std::atan2(right, ahead);
}

float flat_distance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

Autopilot::Autopilot(engine::World& world, VehicleController& vehicle, const engine::GameObject& target)
    : vehicle_(vehicle), target_(const_cast<engine::GameObject&>(target)) {
    const RoadNetwork* roads = RoadNetwork::find(world);
    if (!roads || roads->waypoints.empty()) return;  // straight there
    const glm::vec3 from = vehicle.game_object().world_position(), to = target.world_position();
    const std::size_t start = roads->nearest_waypoint(from), goal = roads->nearest_waypoint(to);
    const std::vector<std::size_t> path = roads->shortest_path(start, goal);
    if (path.empty()) {
        problem_ = "no road leads from waypoint " + std::to_string(start) + " (nearest the vehicle) to waypoint " +
                   std::to_string(goal) + " (nearest the target)";
        return;
    }
    for (std::size_t i : path) waypoints_.push_back(roads->waypoint(i));
    // A car already on the first leg does not turn back for its start; nor does it go past the target.
    if (waypoints_.size() >= 2 && flat_distance(from, waypoints_[1]) < flat_distance(waypoints_[0], waypoints_[1]))
        waypoints_.erase(waypoints_.begin());
    if (waypoints_.size() >= 2 && flat_distance(to, waypoints_[waypoints_.size() - 2]) <
                                      flat_distance(waypoints_.back(), waypoints_[waypoints_.size() - 2]))
        waypoints_.pop_back();
}

Autopilot::~Autopilot() {
    if (VehicleController* v = vehicle_.get()) {
        v->release_autopilot();
        v->throttle_input = 0.0f;
    }
}

void Autopilot::steer() {
    VehicleController* vehicle = vehicle_.get();
    const engine::GameObject* target = target_.get();
    if (!vehicle || !target) return;
    const engine::GameObject& car = vehicle->game_object();
    const glm::vec3 here = car.world_position();
    while (next_ < waypoints_.size() && flat_distance(here, waypoints_[next_]) < kReach) ++next_;
    const bool last_stretch = next_ >= waypoints_.size();
    const glm::vec3 aim = last_stretch ? target->world_position() : waypoints_[next_];

    const float seconds = vehicle->world().time().delta;
    DriveInputs inputs;
    const float off_course = bearing(car, aim);
    const float speed = vehicle->forward_speed_kmh();
    if (reversing_ > 0.0f) {
        reversing_ -= seconds;
        inputs.brake = 1.0f;  // at a standstill the brake pedal backs out
        inputs.steer = off_course > 0.0f ? -1.0f : 1.0f;
        vehicle->drive_by(inputs);
        return;
    }
    inputs.steer = std::clamp(off_course / kFullLockAngle, -1.0f, 1.0f);

    // Slow for a sharp turn ahead, for the target, and while far off course.
    float wanted = kCruiseKmh;
    const float distance = flat_distance(here, aim);
    if (distance < kSlowDownMetres) {
        const glm::vec3 after = next_ + 1 < waypoints_.size() ? waypoints_[next_ + 1] : target->world_position();
        const glm::vec3 in = aim - here, out = after - aim;
        const float turn = glm::length(out) > 0.1f && glm::length(in) > 0.1f
                               ? std::acos(std::clamp(glm::dot(glm::normalize(in), glm::normalize(out)), -1.0f, 1.0f))
                               : 0.0f;
        if (last_stretch || turn > 0.5f) wanted = kCornerKmh;
    }
    if (std::abs(off_course) > 1.0f) wanted = std::min(wanted, kCornerKmh * 0.6f);
    if (speed < wanted)
        inputs.throttle = std::clamp((wanted - speed) * kThrottleGain, 0.15f, 1.0f);
    else if (speed > wanted + kBrakeMargin)
        inputs.brake = std::clamp((speed - wanted) / 20.0f, 0.0f, 1.0f);

    // Against a wall or a car: back out, turning the other way, then try again.
    stuck_ = inputs.throttle > 0.0f && std::abs(speed) < 1.0f ? stuck_ + seconds : 0.0f;
    if (stuck_ > kStuckSeconds) {
        stuck_ = 0.0f;
        reversing_ = kReverseSeconds;
    }
    vehicle->drive_by(inputs);
}

std::string Autopilot::progress() const {
    const VehicleController* vehicle = vehicle_.get();
    const engine::GameObject* target = target_.get();
    if (!vehicle) return "the vehicle is gone";
    if (!target) return "the target is gone";
    char text[160];
    std::snprintf(text, sizeof text, "%.1f m from the target, past %zu of %zu waypoints",
                  glm::distance(vehicle->game_object().world_position(), target->world_position()),
                  std::min(next_, waypoints_.size()), waypoints_.size());
    return text;
}

}  // namespace vehiclekit
