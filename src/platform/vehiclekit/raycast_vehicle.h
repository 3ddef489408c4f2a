#pragma once
// A vehicle's Bullet side: the raycast vehicle on its chassis body, and wheel rays
// that stand only on solid bodies (never on a trigger volume or on the car itself).
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <vector>

#include "platform/engine/physics_bullet.h"

namespace vehiclekit {

// Rays meet the physics' own lists of solid boxes, not Bullet's broadphase: a grid of
// the static ones, and the few moving ones.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(const engine::Physics::Impl& physics, const btCollisionObject& chassis)
        : physics_(physics), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const engine::Physics::Impl& physics_;
    const btCollisionObject& chassis_;
};

// Where a wheel sits and how it is sprung, in the chassis body's frame.
struct WheelMount {
    btVector3 connection;  // top of the suspension travel
    float radius;
    float suspension_length;
};

struct RaycastVehicle {
    RaycastVehicle(engine::Physics::Impl& physics, btRigidBody& chassis, const std::vector<WheelMount>& mounts,
                   float grip);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    btDiscreteDynamicsWorld& world;
    btRigidBody& chassis;
    WheelRaycaster raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

}  // namespace vehiclekit
