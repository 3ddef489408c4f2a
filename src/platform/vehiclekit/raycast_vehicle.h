#pragma once
// A vehicle's Bullet side: an action on the chassis body that, after each step's move,
// casts one ray down from each wheel's mount, pushes the chassis up on the springs it
// finds compressed, and lets the tyres grip, drive and brake where they touch. Rays stand
// only on solid bodies (never on a trigger volume or on the car itself). It works out
// only what the game reads of a wheel: its contact, spring length, slip and spin.
#include <vector>

#include "platform/engine/physics_bullet.h"

namespace vehiclekit {

// Where a wheel sits and how it is sprung, in the chassis body's frame.
struct WheelMount {
    btVector3 connection;  // top of the suspension travel
    float radius;
    float suspension_length;
};

// One wheel: what the driver sets before a step, and what the step found.
struct RaycastWheel {
    WheelMount mount;
    float rest_length = 0.0f;  // of the spring, metres: the mount's travel plus the car's sag

    // Set before each step.
    float steering = 0.0f;      // radians about the chassis' up; positive turns left
    float engine_force = 0.0f;  // newtons along the tyre, forwards
    float brake_force = 0.0f;   // newtons the tyre may take against its rolling
    float grip = 1.0f;          // tyre friction: the most force per newton of load

    // Found by the step.
    bool on_ground = false;
    float spring_length = 0.0f;           // metres from the mount down to the wheel's centre
    float skid = 1.0f;                    // the share of the asked grip the tyre could give: 1 holds, below 1 slides
    float rotation = 0.0f;                // radians rolled about the axle
    btVector3 contact{0.0f, 0.0f, 0.0f};  // on the ground, world frame (while on it)
    btVector3 normal{0.0f, 1.0f, 0.0f};   // of the ground there

    // Within a step.
    float spring_force = 0.0f;  // newtons, pushing the chassis along the ground's normal
    float rolling = 0.0f;       // metres per second along the tyre, at the contact
    float spin = 0.0f;          // radians rolled in the last step, kept while in the air
};

class RaycastVehicle : public btActionInterface {
public:
    RaycastVehicle(engine::Physics::Impl& physics, btRigidBody& chassis, const std::vector<WheelMount>& mounts);
    ~RaycastVehicle() override;
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    std::vector<RaycastWheel>& wheels() { return wheels_; }
    const std::vector<RaycastWheel>& wheels() const { return wheels_; }
    btRigidBody& chassis() const { return chassis_; }

    void updateAction(btCollisionWorld* world, btScalar step) override;
    void debugDraw(btIDebugDraw*) override {}

private:
    // Where the wheel's ray found the ground, and how hard its spring pushes the chassis off it.
    void stand(RaycastWheel& wheel, const engine::RaySegment& ray, const engine::RayHit& hit, const btVector3& down,
               const btVector3& centre) const;
    void grip(const btTransform& pose, float step);
    static void roll(RaycastWheel& wheel, float step);

    engine::Physics::Impl& physics_;
    btRigidBody& chassis_;
    float mass_;
    float most_spring_force_;
    std::vector<RaycastWheel> wheels_;
    std::vector<engine::RaySegment> rays_;  // one a wheel, down from its mount past the tyre
    std::vector<engine::RayHit> hits_;
};

}  // namespace vehiclekit
