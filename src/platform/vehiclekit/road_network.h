#pragma once
// The roads of a scene as a graph: waypoints (positions in the network object's
// frame) and two-way links between them. Traffic follows loops over it; the
// autopilot plans its shortest paths on it; a car that left the world is put
// back on it.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/type_builder.h"

namespace engine {
class World;
}

namespace vehiclekit {

class RoadNetwork : public engine::Component {
public:
    static void describe(engine::TypeBuilder<RoadNetwork>& type);

    std::vector<glm::vec3> waypoints;
    std::vector<std::vector<std::int32_t>> links;  // each [a, b]: the road from waypoint a to b, both ways

    // The first road network of the world (kept objects, then the active scene), or nullptr.
    static RoadNetwork* find(engine::World& world);

    glm::vec3 waypoint(std::size_t index) const;  // in the world
    std::size_t nearest_waypoint(glm::vec3 position) const;
    // Waypoints from `from` to `to` along the shortest way over the links; empty when none leads there.
    std::vector<std::size_t> shortest_path(std::size_t from, std::size_t to) const;
    bool linked(std::size_t a, std::size_t b) const;

    // The nearest point on a road, facing along it (the way nearer `heading`); nothing without roads.
    struct Spot {
        glm::vec3 position;
        glm::quat rotation;
    };
    std::optional<Spot> nearest_spot(glm::vec3 position, glm::vec3 heading) const;
};

}  // namespace vehiclekit
