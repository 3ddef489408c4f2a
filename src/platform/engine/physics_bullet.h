#pragma once
// The Bullet side of Physics, for platform code only (the vehicle kit drives
// chassis bodies through it). Game code uses physics.h.
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/engine/physics.h"

namespace engine {

inline btVector3 to_bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat to_glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Collision groups: triggers sense dynamic bodies only (kinematic bodies are put in the
// static group by Bullet), and wheel rays skip triggers.
inline constexpr int kSolidMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;

enum class BodyKind { Static, Trigger, Dynamic, Kinematic };

// A kinematic body's pose as the game last put it; Bullet reads it to move the body.
struct KinematicPose : btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform&) override {}
};

// One collider in the Bullet world, with the body it shapes.
struct PhysicsBody {
    explicit PhysicsBody(const btVector3& half_extents) : shape(half_extents) {}

    Handle object;     // the game object
    Handle collider;   // its BoxCollider
    Handle rigidbody;  // its Rigidbody, for dynamic and kinematic bodies
    BodyKind kind = BodyKind::Static;
    btBoxShape shape;
    KinematicPose kinematic;
    std::unique_ptr<btCollisionObject> bullet;  // a btRigidBody for dynamic and kinematic bodies
    // What was last handed over in either direction, to see what the game changed.
    glm::vec3 position{0.0f}, scale{1.0f}, center{0.0f}, size{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f}, angular{0.0f};
    float mass = 0.0f;
    bool gravity = true;

    btRigidBody* rigid() const { return btRigidBody::upcast(bullet.get()); }
};

struct Physics::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<Handle> pending;  // objects whose colliders or bodies were switched
};

}  // namespace engine
