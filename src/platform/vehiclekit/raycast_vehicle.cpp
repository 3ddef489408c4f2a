#include "platform/vehiclekit/raycast_vehicle.h"

#include <algorithm>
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

// The closest solid box along a wheel's ray. Candidates come from the broadphase; each is
// then met exactly, slab by slab, in its own frame: a general convex cast is slower, and
// loses its way on a box as large as a city's ground.
struct SolidRay : btBroadphaseRayCallback {
    SolidRay(const btVector3& from, const btVector3& to, const btCollisionObject& self)
        : from(from), to(to), self(self) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == &self || !object->hasContactResponse() || !(proxy->m_collisionFilterGroup & engine::kSolidMask))
            return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        const btTransform& pose = object->getWorldTransform();
        const btVector3 start = pose.invXform(from);
        const btVector3 travel = pose.getBasis().transpose() * (to - from);
        float enter = 0.0f, leave = 1.0f;
        int face = -1;
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(travel[axis]) < 1e-9f) {
                if (std::abs(start[axis]) > half[axis]) return true;
                continue;
            }
            float t0 = (-half[axis] - start[axis]) / travel[axis];
            float t1 = (half[axis] - start[axis]) / travel[axis];
            if (t0 > t1) std::swap(t0, t1);
            if (t0 > enter) enter = t0, face = axis;
            leave = std::min(leave, t1);
            if (enter > leave) return true;
        }
        // A ray that starts inside the box sees no face of it, as Bullet's own rays do.
        if (face < 0 || enter >= fraction) return true;
        fraction = enter;
        btVector3 local_normal(0.0f, 0.0f, 0.0f);
        local_normal[face] = travel[face] > 0.0f ? -1.0f : 1.0f;
        normal = pose.getBasis() * local_normal;
        hit = btRigidBody::upcast(object);
        return true;
    }

    btVector3 from, to;
    const btCollisionObject& self;
    float fraction = 1.0f;
    btVector3 normal{0.0f, 1.0f, 0.0f};
    const btRigidBody* hit = nullptr;
};

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    SolidRay ray(from, to, chassis_);
    world_.getBroadphase()->rayTest(from, to, ray);
    if (!ray.hit) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, ray.fraction);
    result.m_hitNormalInWorld = ray.normal;
    result.m_distFraction = ray.fraction;
    return const_cast<btRigidBody*>(ray.hit);
}

RaycastVehicle::RaycastVehicle(btDiscreteDynamicsWorld& world, btRigidBody& chassis,
                               const std::vector<WheelMount>& mounts, float grip)
    : world(world), chassis(chassis), raycaster(world, chassis) {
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
