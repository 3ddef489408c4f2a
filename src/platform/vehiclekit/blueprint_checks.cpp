#include "platform/vehiclekit/blueprint_checks.h"

#include <string>

#include "platform/engine/type_registry.h"
#include "platform/vehiclekit/vehicle_wheel.h"

namespace vehiclekit {

namespace {

bool has_wheel(const engine::ObjectBlueprint& object) {
    for (const auto& child : object.children) {
        for (const auto& c : child.components)
            if (c.type && c.type->type == typeid(VehicleWheel)) return true;
        if (has_wheel(child)) return true;
    }
    return false;
}

}  // namespace

void check_positive(const engine::ComponentBlueprint& c, std::string_view field, Zero zero,
                    std::vector<engine::BlueprintProblem>& problems) {
    const engine::Value* v = c.value_of(field);
    const float* number = v ? std::get_if<float>(v) : nullptr;
    if (!number) return;
    if (zero == Zero::Allowed ? *number < 0.0f : !(*number > 0.0f))
        problems.push_back({"/fields/" + std::string(field),
                            std::string(zero == Zero::Allowed ? "cannot be below 0" : "must be above 0")});
}

void check_vehicle(const engine::ObjectBlueprint& object, const engine::ComponentBlueprint& c,
                   std::vector<engine::BlueprintProblem>& problems) {
    if (!has_wheel(object)) problems.push_back({"", "a vehicle needs wheels: no child object has a VehicleWheel"});
    bool body = false;
    for (const auto& other : object.components) body = body || (other.type && other.type->name == "Rigidbody");
    if (!body) problems.push_back({"", "a vehicle needs a Rigidbody on its own object"});
    for (const char* field : {"power", "brake_force"}) check_positive(c, field, Zero::Allowed, problems);
    for (const char* field : {"grip", "top_speed_kmh", "sprint_seconds", "turning_circle_m"})
        check_positive(c, field, Zero::Refused, problems);
}

void check_road_network(const engine::ObjectBlueprint&, const engine::ComponentBlueprint& c,
                        std::vector<engine::BlueprintProblem>& problems) {
    const engine::PendingList* points = c.list_of("waypoints");
    const std::size_t waypoints = points ? points->size() : 0;
    const engine::PendingList* links = c.list_of("links");
    if (!links) return;
    for (std::size_t i = 0; i < links->size(); ++i) {
        const std::string where = "/fields/links/" + std::to_string(i);
        const auto* ends = std::get_if<engine::PendingList>(&(*links)[i]);
        if (!ends || ends->size() != 2) {
            problems.push_back({where, "a link joins two waypoints: [a, b]"});
            continue;
        }
        for (const auto& end : *ends) {
            const auto* value = std::get_if<engine::Value>(&end);
            const auto* index = value ? std::get_if<std::int32_t>(value) : nullptr;
            if (index && *index >= 0 && static_cast<std::size_t>(*index) < waypoints) continue;
            problems.push_back({where, "a link to waypoint " + (index ? std::to_string(*index) : std::string("?")) +
                                           ", which does not exist: the network has " + std::to_string(waypoints) +
                                           " waypoints"});
        }
    }
}

}  // namespace vehiclekit
