#pragma once
// Drives a vehicle to a place through the physics, with the inputs a player has:
// along the shortest way over the road network (when the world has one), then
// straight to the place. Used by the scenario runner's `drive`.
#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/engine/ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace vehiclekit {

class VehicleController;

class Autopilot {
public:
    // Plans the way; planned() says whether there is one. The vehicle drives only by steer().
    Autopilot(engine::World& world, VehicleController& vehicle, const engine::GameObject& target);
    // Hands the vehicle back to its driver, throttle 0.
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    bool planned() const { return problem_.empty(); }
    // Why there is no way ("no road leads from waypoint 2 to waypoint 9").
    const std::string& problem() const { return problem_; }

    // Sets the vehicle's inputs for the next frame.
    void steer();
    // How far it got: "12.5 m from the target, past 3 of 7 waypoints".
    std::string progress() const;

private:
    engine::Ref<VehicleController> vehicle_;
    engine::Ref<engine::GameObject> target_;
    std::vector<glm::vec3> waypoints_;  // the roads' part of the way; the target follows
    std::size_t next_ = 0;              // the waypoint it heads for; waypoints_.size(): the target
    float stuck_ = 0.0f;                // seconds it has not moved while it wanted to
    float reversing_ = 0.0f;            // seconds of backing out left
    std::string problem_;
};

}  // namespace vehiclekit
