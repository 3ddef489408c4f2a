#pragma once
// The Bullet side of Physics, for platform code only (the vehicle kit drives
// chassis bodies through it). Game code uses physics.h.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/box_grid.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics.h"
#include "platform/engine/split_broadphase.h"

namespace engine {

// A handle as one number, sortable and kept in pairs, and back.
inline std::uint64_t handle_key(Handle h) { return (static_cast<std::uint64_t>(h.index) << 32) | h.generation; }
inline Handle handle_of_key(std::uint64_t k) {
    return {static_cast<std::uint32_t>(k >> 32), static_cast<std::uint32_t>(k & 0xffffffffu)};
}

// What a handle names, while it lives.
template <class T>
T* live(Handle h) {
    return static_cast<T*>(HandleTable::global().find(h));
}

inline btVector3 to_bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat to_glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

enum class BodyKind { Static, Trigger, Dynamic, Kinematic };

// A kinematic body's pose as the game last put it; Bullet reads it to move the body.
struct KinematicPose : btMotionState {
    btTransform pose = btTransform::getIdentity();
    void getWorldTransform(btTransform& out) const override { out = pose; }
    void setWorldTransform(const btTransform&) override {}
};

// One collider in the physics world, with the body it shapes. Named by its handle:
// a body built again at the same address is another body. Triggers live outside
// Bullet: they are boxes in a grid, met by the dynamic bodies.
struct PhysicsBody : Object {
    explicit PhysicsBody(const btVector3& half_extents) : shape(half_extents) {}

    Handle object;     // the game object
    Handle collider;   // its BoxCollider
    Handle rigidbody;  // its Rigidbody, for dynamic and kinematic bodies
    // The same three, followed by the step without a lookup: a body whose collider or
    // Rigidbody is switched off (or destroyed) is taken down at the start of the next step,
    // and memory goes only between frames, so within a step these are alive.
    GameObject* object_now = nullptr;
    BoxCollider* collider_now = nullptr;
    Rigidbody* rigidbody_now = nullptr;
    BodyKind kind = BodyKind::Static;
    btBoxShape shape;
    float reach = 0.0f;  // from its centre to a corner
    // A static box's or trigger's bounds in the world, as last placed (margin included).
    btVector3 bounds_min{0.0f, 0.0f, 0.0f}, bounds_max{0.0f, 0.0f, 0.0f};
    KinematicPose kinematic;
    std::unique_ptr<btCollisionObject> bullet;            // a btRigidBody; none for a trigger
    btTransform pose = btTransform::getIdentity();        // the box in the world, as last handed over
    btTransform sound_pose = btTransform::getIdentity();  // where a dynamic body last was, in finite numbers
    std::size_t slot = 0;                                 // its place in its list of the world
    bool colliding = true;                                // Collision::On; kinematic bodies only may be off
    int filter_group = 0, filter_mask = 0;                // its broadphase filters, while they are off
    // Where its object stood when last handed over in either direction: its own transform,
    // its parent (compared, never followed) and the parent's placement. Cheaper to compare
    // than the world pose, and as exact.
    Transform seen;
    const GameObject* seen_parent = nullptr;
    std::uint64_t seen_parent_placement = 0;
    glm::vec3 scale{1.0f}, center{0.0f}, size{1.0f};  // the object's world scale, the collider's box
    glm::vec3 velocity{0.0f}, angular{0.0f};
    float mass = 0.0f;
    bool gravity = true;
    // The inverse of the parent's placement, which takes a dynamic body's world pose into its
    // object's frame: worked out again only when that placement changes (stamps are never 0).
    std::uint64_t parent_inverse_stamp = 0;
    glm::mat4 parent_inverse{1.0f};
    glm::quat parent_rotation_inverse{1.0f, 0.0f, 0.0f, 0.0f};
    // The local pose at the start of the last step, to draw between steps.
    glm::vec3 previous_position{0.0f};
    glm::quat previous_rotation{1.0f, 0.0f, 0.0f, 0.0f};

    btRigidBody* rigid() const { return btRigidBody::upcast(bullet.get()); }
    bool moving() const { return kind == BodyKind::Dynamic || kind == BodyKind::Kinematic; }
};

// A static box's or trigger's world bounds, as the grids file it.
inline void bounds_of(const PhysicsBody& b, btVector3& min, btVector3& max) {
    min = b.bounds_min;
    max = b.bounds_max;
}

// Memory for bodies: one switched off keeps its memory for the next one built (check-points
// and pickups come and go), so a steady frame allocates nothing. Each body built has a new
// handle all the same.
class BodyPool {
public:
    struct Recycle {
        BodyPool* pool;
        void operator()(PhysicsBody* body) const;
    };
    using Owned = std::unique_ptr<PhysicsBody, Recycle>;

    BodyPool() { free_.reserve(256); }
    ~BodyPool();
    BodyPool(const BodyPool&) = delete;
    BodyPool& operator=(const BodyPool&) = delete;

    Owned make(const btVector3& half_extents);

private:
    std::vector<void*> free_;
};

// Past these a body is as good as not a number: a float there is too coarse to move it, and
// the next step overflows. Nothing in a game comes near them.
constexpr float kFarthest = 1.0e7f;  // metres from the origin
constexpr float kFastest = 1.0e5f;   // metres, or radians, per second

// Whether each part is a number no farther from 0 than `most`.
bool within(const glm::vec3& v, float most);
// Whether a pose, or a body's pose and speeds, are numbers it can go on from.
bool sound(const btTransform& pose);
bool sound(const btRigidBody& body);

// Whether two boxes of bounds (min, max) in the world meet: a cheap way to turn a box away
// before an exact test.
inline bool bounds_meet(const btVector3& min_a, const btVector3& max_a, const btVector3& min_b,
                        const btVector3& max_b) {
    return min_a.x() <= max_b.x() && min_b.x() <= max_a.x() && min_a.y() <= max_b.y() && min_b.y() <= max_a.y() &&
           min_a.z() <= max_b.z() && min_b.z() <= max_a.z();
}

// A wheel ray, and the nearest solid box along it.
struct RaySegment {
    btVector3 from, to;
};
struct RayHit {
    float fraction = 1.0f;  // of the way from `from` to `to`
    btVector3 normal{0.0f, 1.0f, 0.0f};
    const btRigidBody* body = nullptr;
};

// Bullet's solver, its working arrays sized up front for a few cars pressing on each other
// and on the city, so that the first contacts of a jam allocate nothing; and a short way for
// what it is handed most steps: bodies touching nothing (a car on its wheel rays).
struct PhysicsSolver : btSequentialImpulseConstraintSolver {
    PhysicsSolver() {
        m_tmpSolverBodyPool.reserve(64);
        m_tmpSolverContactConstraintPool.reserve(128);
        m_tmpSolverContactFrictionConstraintPool.reserve(256);
        m_orderTmpConstraintPool.reserve(128);
        m_orderFrictionConstraintPool.reserve(256);
        m_kinematicBodyUniqueIdToSolverBodyTable.reserve(1024);
    }
    btScalar solveGroup(btCollisionObject** bodies, int body_count, btPersistentManifold** manifolds,
                        int manifold_count, btTypedConstraint** constraints, int constraint_count,
                        const btContactSolverInfo& info, btIDebugDraw* debug, btDispatcher* dispatcher) override;
};

// Room for the contacts of many pairs at once, so that a new crowd of them allocates nothing.
struct PresizedDispatcher : btCollisionDispatcher {
    explicit PresizedDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        m_manifoldsPtr.reserve(256);
    }
};

// Bullet's islands, numbered over the moving bodies only, in the world's own order as Bullet
// numbers them: a static box is in no island, and is tagged so once, when it is added.
class PhysicsIslands : public btSimulationIslandManager {
public:
    explicit PhysicsIslands(const std::vector<BodyPool::Owned>& moving) : moving_(moving) { dynamic_.reserve(64); }
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;
    // How Bullet leaves a static box after each of its steps.
    static void tag_static(btCollisionObject& object);

private:
    const std::vector<BodyPool::Owned>& moving_;
    std::vector<btCollisionObject*> dynamic_;  // this step's, by their place in the world
};

// Bullet's world, with its per-step sweeps over every object cut to the moving bodies:
// static boxes sleep in it, and their bounds are refreshed whenever the game moves one.
class PhysicsWorld : public SplitWorld {
public:
    PhysicsWorld(btDispatcher* dispatcher, SplitBroadphase* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* configuration, const std::vector<BodyPool::Owned>& moving);
    void updateAabbs() override;
    void saveKinematicState(btScalar step) override;

private:
    const std::vector<BodyPool::Owned>& moving_;
    PhysicsIslands islands_;
};

struct Physics::Impl {
    Impl();
    ~Impl();

    // For each segment, the nearest solid box that it enters (a ray starting inside a box does not
    // see it), the body `self` left out; triggers never stop a ray. Rays close together (a car's
    // wheels) look for the boxes near them once.
    void cast_solid_rays(std::span<const RaySegment> rays, std::span<RayHit> hits, const btCollisionObject* self) const;

    btDefaultCollisionConfiguration configuration;
    PresizedDispatcher dispatcher{&configuration};
    SplitBroadphase broadphase;
    PhysicsSolver solver;
    BodyPool pool;  // declared before the lists, which give their bodies back to it
    // Every body, by kind: the sync visits each list in its own way.
    std::vector<BodyPool::Owned> statics, triggers, moving;
    PhysicsWorld world{&dispatcher, &broadphase, &solver, &configuration, moving};
    BoxGrid<PhysicsBody> static_grid, trigger_grid;  // built again when one of theirs changes
    bool static_grid_stale = true, trigger_grid_stale = true;
    std::vector<Handle> pending;   // objects whose colliders or bodies were switched
    std::vector<Handle> retiring;  // bodies of colliders switched off
};

}  // namespace engine
