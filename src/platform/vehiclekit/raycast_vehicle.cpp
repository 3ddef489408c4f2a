#include "platform/vehiclekit/raycast_vehicle.h"

#include <cmath>

#include "platform/engine/time.h"

namespace vehiclekit {

namespace {

constexpr float kSuspensionStiffness = 30.0f;  // per kilogram of car: it sags g / (4 x 30) = 8 cm
constexpr float kDampingCompression = 0.3f;    // shares of critical damping
constexpr float kDampingRelaxation = 0.5f;
constexpr float kRollInfluence = 0.1f;  // keeps hard cornering from rolling the car over
// The springs push after each step's move, so a car at rest sits half a step of gravity lower.
constexpr float kStepSag = 0.5f * 9.81f * static_cast<float>(engine::Time::kPhysicsStep * engine::Time::kPhysicsStep);

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const engine::RayHit hit = physics_.cast_solid_ray(from, to, &chassis_);
    if (!hit.body) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, hit.fraction);
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    return const_cast<btRigidBody*>(hit.body);
}

RaycastVehicle::RaycastVehicle(engine::Physics::Impl& physics, btRigidBody& chassis,
                               const std::vector<WheelMount>& mounts, float grip)
    : world(physics.world), chassis(chassis), raycaster(physics, chassis) {
    const float critical = 2.0f * std::sqrt(kSuspensionStiffness);
    tuning.m_suspensionStiffness = kSuspensionStiffness;
    tuning.m_suspensionCompression = kDampingCompression * critical;
    tuning.m_suspensionDamping = kDampingRelaxation * critical;
    tuning.m_frictionSlip = grip;
    const float mass = chassis.getInvMass() > 0.0f ? 1.0f / chassis.getInvMass() : 1.0f;
    tuning.m_maxSuspensionForce = mass * 9.81f * 4.0f;
    vehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, &raycaster);
    // Right +x, up +y; the car faces -z, which is where an axle along +x rolls it.
    vehicle->setCoordinateSystem(0, 1, 2);
    const btVector3 down(0.0f, -1.0f, 0.0f), axle(1.0f, 0.0f, 0.0f);
    // Springs as long as the car's own weight presses them, so that it stands where it was put.
    const float sag = 9.81f / (static_cast<float>(mounts.size()) * kSuspensionStiffness) + kStepSag;
    for (const WheelMount& m : mounts) {
        tuning.m_maxSuspensionTravelCm = (m.suspension_length + sag) * 100.0f;
        btWheelInfo& wheel =
            vehicle->addWheel(m.connection, down, axle, m.suspension_length + sag, m.radius, tuning, false);
        wheel.m_rollInfluence = kRollInfluence;
    }
    chassis.setActivationState(DISABLE_DEACTIVATION);
    world.addAction(vehicle.get());
}

RaycastVehicle::~RaycastVehicle() { world.removeAction(vehicle.get()); }

}  // namespace vehiclekit
