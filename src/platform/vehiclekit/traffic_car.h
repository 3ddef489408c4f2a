#pragma once
// A traffic car: a kinematic body that follows a loop of road waypoints at its own
// speed. Hit by a dynamic body (the player's car), it stops for a moment, then goes on.
// Far from the player's car it follows its loop without colliding. Each leg of the
// loop is read from the road network as the car starts along it.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/physics.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_builder.h"

namespace vehiclekit {

class RoadNetwork;
class VehicleKit;

class TrafficCar : public engine::Component, public engine::PhysicsAgent {
public:
    static void describe(engine::TypeBuilder<TrafficCar>& type);
    void on_enable() override;
    void on_disable() override;
    void before_physics_step(float step) override;
    void after_physics_step(float step) override;

    engine::Ref<RoadNetwork> network;
    std::vector<std::int32_t> route;  // waypoint indexes, driven in order and round again
    float speed_kmh = 30.0f;
    float pause_seconds = 2.0f;  // standing still after a hit
    std::int32_t start = 0;      // the place in the route it starts from

    // Where it is on its route: heading for route[target()], `travelled` metres past the last one.
    std::size_t target() const { return next_; }
    std::int32_t laps() const { return laps_; }
    bool stopped() const { return pause_left_ > 0.0f; }

private:
    // The road from route[next_ - 1] to route[next_].
    struct Leg {
        glm::vec3 from{0.0f};
        glm::vec3 direction{0.0f, 0.0f, -1.0f};
        float length = 0.0f;
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool turns = false;  // false: a vertical or empty leg keeps the car's heading
        bool valid = false;  // false: the route names a waypoint the network lacks
    };

    // Reads the leg ending at route[next_]; false when there is none.
    bool enter_leg();
    void place();
    void collide_only_near_the_player();

    Leg leg_;
    std::size_t next_ = 0;
    float along_ = 0.0f;  // metres along the leg
    float pause_left_ = 0.0f;
    std::int32_t laps_ = 0;
    bool placed_ = false;
    bool touching_ = false;  // in contact at the last step
    engine::Collision collision_ = engine::Collision::On;
    engine::Ref<engine::Rigidbody> body_;  // its own, found at its first look
    VehicleKit* kit_ = nullptr;            // the world's, which outlives its components; looked up once
    std::uint32_t steps_ = 0;
};

}  // namespace vehiclekit
