#pragma once
// A vehicle's Bullet side: the raycast vehicle on its chassis body, and wheel rays
// that stand only on solid bodies (never on a trigger volume or on the car itself).
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <memory>
#include <vector>

#include "platform/engine/physics_bullet.h"

namespace vehiclekit {

class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
};

// Where a wheel sits and how it is sprung, in the chassis body's frame.
struct WheelMount {
    btVector3 connection;  // top of the suspension travel
    float radius;
    float suspension_length;
};

struct RaycastVehicle {
    RaycastVehicle(btDiscreteDynamicsWorld& world, btRigidBody& chassis, const std::vector<WheelMount>& mounts,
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
