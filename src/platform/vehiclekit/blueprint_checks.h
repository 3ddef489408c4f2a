#pragma once
// What the loader refuses in the kit's components beyond their fields' kinds.
#include <string_view>
#include <vector>

#include "platform/engine/blueprint.h"

namespace vehiclekit {

// Adds a problem when the number field, if the file sets it, is not above 0 (with
// Zero::Allowed: is below 0).
enum class Zero { Refused, Allowed };
void check_positive(const engine::ComponentBlueprint& c, std::string_view field, Zero zero,
                    std::vector<engine::BlueprintProblem>& problems);

void check_vehicle(const engine::ObjectBlueprint& object, const engine::ComponentBlueprint& c,
                   std::vector<engine::BlueprintProblem>& problems);
void check_road_network(const engine::ObjectBlueprint& object, const engine::ComponentBlueprint& c,
                        std::vector<engine::BlueprintProblem>& problems);

}  // namespace vehiclekit
