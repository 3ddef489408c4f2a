#include "platform/vehiclekit/traffic_car.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/world.h"
#include "platform/vehiclekit/blueprint_checks.h"
#include "platform/vehiclekit/road_network.h"

namespace vehiclekit {

namespace {

constexpr float kMetresPerSecondToKmh = 3.6f;

}  // namespace

void TrafficCar::describe(engine::TypeBuilder<TrafficCar>& type) {
    type.field("network", &TrafficCar::network)
        .field("route", &TrafficCar::route)
        .field("speed_kmh", &TrafficCar::speed_kmh)
        .field("pause_seconds", &TrafficCar::pause_seconds)
        .field("start", &TrafficCar::start)
        .check([](const engine::ObjectBlueprint&, const engine::ComponentBlueprint& c,
                  std::vector<engine::BlueprintProblem>& problems) {
            // A prefab may leave the route to each of its copies.
            if (const auto* route = c.list_of("route"); route && route->size() < 2)
                problems.push_back({"/fields/route", "a route needs two waypoints or more"});
            check_positive(c, "speed_kmh", Zero::Allowed, problems);
            check_positive(c, "pause_seconds", Zero::Allowed, problems);
        });
}

void TrafficCar::on_enable() {
    world().physics().add_agent(*this);
    if (!placed_ && route.size() >= 2) {
        const auto first = static_cast<std::size_t>(start) % route.size();
        next_ = (first + 1) % route.size();
        along_ = 0.0f;
        placed_ = true;
        place();
    }
}

void TrafficCar::on_disable() { world().physics().remove_agent(*this); }

void TrafficCar::place() {
    const RoadNetwork* roads = network.get();
    if (!roads || route.size() < 2) return;
    const std::size_t count = roads->waypoints.size();
    const std::size_t from_index = (next_ + route.size() - 1) % route.size();
    const auto a = static_cast<std::size_t>(route[from_index]), b = static_cast<std::size_t>(route[next_]);
    if (a >= count || b >= count) return;
    const glm::vec3 from = roads->waypoint(a), to = roads->waypoint(b);
    const float length = glm::distance(from, to);
    const glm::vec3 direction = length > 0.0f ? (to - from) / length : glm::vec3(0.0f, 0.0f, -1.0f);
    engine::Transform& t = game_object().transform();
    t.position = from + direction * std::min(along_, length);
    glm::vec3 flat{direction.x, 0.0f, direction.z};
    if (glm::length(flat) > 1e-4f) t.rotation = glm::quatLookAt(glm::normalize(flat), glm::vec3(0.0f, 1.0f, 0.0f));
}

void TrafficCar::before_physics_step(float step) {
    const RoadNetwork* roads = network.get();
    if (!roads || route.size() < 2) return;
    if (pause_left_ > 0.0f) {
        pause_left_ -= step;
        return;
    }
    along_ += speed_kmh / kMetresPerSecondToKmh * step;
    // Past a waypoint: on to the next leg with what is left over.
    for (std::size_t guard = 0; guard < route.size(); ++guard) {
        const std::size_t from_index = (next_ + route.size() - 1) % route.size();
        const auto a = static_cast<std::size_t>(route[from_index]), b = static_cast<std::size_t>(route[next_]);
        if (a >= roads->waypoints.size() || b >= roads->waypoints.size()) return;
        const float length = glm::distance(roads->waypoint(a), roads->waypoint(b));
        if (along_ < length) break;
        along_ -= length;
        next_ = (next_ + 1) % route.size();
        if (next_ == (static_cast<std::size_t>(start) + 1) % route.size()) ++laps_;
    }
    place();
}

void TrafficCar::after_physics_step(float /*step*/) {
    const engine::Handle self = game_object().handle();
    for (const auto& contact : world().physics().contacts())
        if (contact.a == self || contact.b == self) {
            pause_left_ = pause_seconds;
            return;
        }
}

}  // namespace vehiclekit
