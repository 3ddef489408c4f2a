#pragma once
// What the loader refuses in the kit's components beyond their fields' kinds: figures outside
// what a real car or road could have, and parts that do not fit together.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/engine/blueprint.h"

namespace vehiclekit {

// A number field's range, both ends allowed, in its unit.
struct Range {
    std::string_view field;
    float least, most;
    std::string_view unit;
};
// Adds a problem for each field the file sets outside its range.
void check_ranges(const engine::ComponentBlueprint& c, std::initializer_list<Range> ranges,
                  std::vector<engine::BlueprintProblem>& problems);

void check_vehicle(const engine::ObjectBlueprint& object, const engine::ComponentBlueprint& c,
                   std::vector<engine::BlueprintProblem>& problems);
void check_wheel(const engine::ObjectBlueprint& object, const engine::ComponentBlueprint& c,
                 std::vector<engine::BlueprintProblem>& problems);
void check_road_network(const engine::ObjectBlueprint& object, const engine::ComponentBlueprint& c,
                        std::vector<engine::BlueprintProblem>& problems);
void check_traffic_car(const engine::ObjectBlueprint& object, const engine::ComponentBlueprint& c,
                       std::vector<engine::BlueprintProblem>& problems);
// The route against its network: every waypoint in it, every step a link.
void check_traffic_route(const engine::ComponentBlueprint& c, const engine::ReferenceLookup& lookup,
                         std::vector<engine::BlueprintProblem>& problems);

}  // namespace vehiclekit
