#include "platform/vehiclekit/traffic_car.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/world.h"
#include "platform/vehiclekit/blueprint_checks.h"
#include "platform/vehiclekit/road_network.h"
#include "platform/vehiclekit/vehicle_controller.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace vehiclekit {

namespace {

constexpr float kMetresPerSecondToKmh = 3.6f;
// A car collides only near the player's; the gap between the two keeps it from flickering
// in and out, and covers what the cars close in the steps between two looks.
constexpr float kNearMetres = 30.0f;
constexpr float kFarMetres = 40.0f;
constexpr std::uint32_t kStepsBetweenLooks = 6;

float flat_distance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

void TrafficCar::describe(engine::TypeBuilder<TrafficCar>& type) {
    type.field("network", &TrafficCar::network)
        .field("route", &TrafficCar::route)
        .field("speed_kmh", &TrafficCar::speed_kmh)
        .field("pause_seconds", &TrafficCar::pause_seconds)
        .field("start", &TrafficCar::start)
        .check(check_traffic_car)
        .check_across(check_traffic_route);
}

void TrafficCar::on_enable() {
    kit_ = &VehicleKit::of(world());
    world().physics().add_agent(*this, *this);
    steps_ = 0;  // looks for the player at once
    collision_ = engine::Collision::On;
    if (!placed_ && route.size() >= 2) {
        const auto first = static_cast<std::size_t>(start) % route.size();
        next_ = (first + 1) % route.size();
        along_ = 0.0f;
        placed_ = true;
        if (enter_leg()) place();
    }
}

void TrafficCar::on_disable() {
    world().physics().remove_agent(*this);
    // Left as a plain kinematic body, which collides.
    if (const auto* body = game_object().get_component<engine::Rigidbody>())
        world().physics().set_collision(*body, engine::Collision::On);
}

bool TrafficCar::enter_leg() {
    leg_ = {};
    const RoadNetwork* roads = network.get();
    if (!roads || route.size() < 2) return false;
    const std::size_t count = roads->waypoints.size();
    const std::size_t from_index = (next_ + route.size() - 1) % route.size();
    const auto a = static_cast<std::size_t>(route[from_index]), b = static_cast<std::size_t>(route[next_]);
    if (a >= count || b >= count) return false;
    const glm::vec3 from = roads->waypoint(a), to = roads->waypoint(b);
    leg_.from = from;
    leg_.length = glm::distance(from, to);
    leg_.direction = leg_.length > 0.0f ? (to - from) / leg_.length : glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::vec3 flat{leg_.direction.x, 0.0f, leg_.direction.z};
    leg_.turns = glm::length(flat) > 1e-4f;
    if (leg_.turns) leg_.rotation = glm::quatLookAt(glm::normalize(flat), glm::vec3(0.0f, 1.0f, 0.0f));
    leg_.valid = true;
    return true;
}

void TrafficCar::place() {
    engine::Transform& t = game_object().transform();
    t.position = leg_.from + leg_.direction * std::min(along_, leg_.length);
    if (leg_.turns) t.rotation = leg_.rotation;
}

void TrafficCar::collide_only_near_the_player() {
    if (steps_++ % kStepsBetweenLooks != 0) return;
    if (!body_) body_ = game_object().get_component<engine::Rigidbody>();
    const engine::Rigidbody* body = body_.get();
    if (!body) return;
    const VehicleController* player = kit_->player_vehicle().get();
    // With no player's car to measure by, every car collides. Its own position is taken as
    // place() writes it, in the roads' frame: no walk up its parents.
    const float distance =
        player ? flat_distance(player->game_object().world_position(), game_object().transform().position) : 0.0f;
    if (distance > kFarMetres)
        collision_ = engine::Collision::Off;
    else if (distance < kNearMetres)
        collision_ = engine::Collision::On;
    // Every look, not only on a change: a body built again starts colliding.
    world().physics().set_collision(*body, collision_);
}

void TrafficCar::before_physics_step(float step) {
    if (!leg_.valid && !enter_leg()) return;  // the roads are not there (yet)
    collide_only_near_the_player();
    if (pause_left_ > 0.0f) {
        pause_left_ -= step;
        return;
    }
    along_ += speed_kmh / kMetresPerSecondToKmh * step;
    // Past a waypoint: on to the next leg with what is left over.
    for (std::size_t guard = 0; guard < route.size(); ++guard) {
        if (along_ < leg_.length) break;
        along_ -= leg_.length;
        next_ = (next_ + 1) % route.size();
        if (next_ == (static_cast<std::size_t>(start) + 1) % route.size()) ++laps_;
        if (!enter_leg()) return;
    }
    place();
}

void TrafficCar::after_physics_step(float /*step*/) {
    const engine::Handle self = game_object().handle();
    bool touching = false;
    for (const auto& contact : world().physics().contacts())
        touching = touching || contact.a == self || contact.b == self;
    // One pause for each hit: a car the player leans on waits once, then drives on.
    if (touching && !touching_) pause_left_ = pause_seconds;
    touching_ = touching;
}

}  // namespace vehiclekit
