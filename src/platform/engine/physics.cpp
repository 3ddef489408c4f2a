#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/physics_bullet.h"
#include "platform/engine/world.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinHalfExtent = 0.005f;  // Bullet cannot collide a box with no thickness
constexpr float kAngularDamping = 0.05f;
constexpr float kFriction = 0.6f;
constexpr float kTouching = 0.01f;  // metres of gap still counted as a touch between solids

std::uint64_t key(Handle h) { return (static_cast<std::uint64_t>(h.index) << 32) | h.generation; }
Handle from_key(std::uint64_t k) {
    return {static_cast<std::uint32_t>(k >> 32), static_cast<std::uint32_t>(k & 0xffffffffu)};
}

template <class T>
T* find(Handle h) {
    return static_cast<T*>(HandleTable::global().find(h));
}

glm::vec3 half_extents(const GameObject& o, const BoxCollider& c) {
    return glm::max(glm::abs(c.size * o.world_scale()) * 0.5f, glm::vec3(kMinHalfExtent));
}

// The collider box's pose in the world.
btTransform box_pose(const GameObject& o, const BoxCollider& c) {
    const glm::quat rotation = o.world_rotation();
    return btTransform(to_bt(rotation), to_bt(o.world_position() + rotation * c.center));
}

btVector3 inertia_of(PhysicsBody& b, float mass) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    b.shape.calculateLocalInertia(mass, inertia);
    return inertia;
}

// Mass as Bullet takes it: a dynamic body with none would be static.
float usable_mass(const Rigidbody& rb) { return std::isfinite(rb.mass) && rb.mass > 0.0f ? rb.mass : 1.0f; }

void set_gravity(btRigidBody& body, bool on) {
    if (on) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, -kGravity, 0.0f));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

std::unique_ptr<PhysicsBody> build_body(btDiscreteDynamicsWorld& world, GameObject& o, BoxCollider& c, Rigidbody* rb,
                                        BodyKind kind) {
    auto b = std::make_unique<PhysicsBody>(to_bt(half_extents(o, c)));
    b->object = o.handle();
    b->collider = c.handle();
    b->kind = kind;
    b->position = o.transform().position;
    b->rotation = o.transform().rotation;
    b->scale = o.transform().scale;
    b->center = c.center;
    b->size = c.size;
    const btTransform pose = box_pose(o, c);
    switch (kind) {
        case BodyKind::Static: {
            // A static rigid body (no mass), not a bare collision object: wheels stand only on bodies.
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &b->shape);
            info.m_startWorldTransform = pose;
            info.m_friction = kFriction;
            b->bullet = std::make_unique<btRigidBody>(info);
            world.addRigidBody(b->rigid(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            break;
        }
        case BodyKind::Trigger: {
            b->bullet = std::make_unique<btCollisionObject>();
            b->bullet->setCollisionShape(&b->shape);
            b->bullet->setWorldTransform(pose);
            b->bullet->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(b->bullet.get(), btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::DefaultFilter);
            break;
        }
        case BodyKind::Dynamic: {
            b->rigidbody = rb->handle();
            b->mass = usable_mass(*rb);
            btRigidBody::btRigidBodyConstructionInfo info(b->mass, nullptr, &b->shape, inertia_of(*b, b->mass));
            info.m_startWorldTransform = pose;
            info.m_friction = kFriction;
            info.m_angularDamping = kAngularDamping;
            auto body = std::make_unique<btRigidBody>(info);
            body->setLinearVelocity(to_bt(rb->velocity));
            body->setAngularVelocity(to_bt(rb->angularVelocity));
            b->velocity = rb->velocity;
            b->angular = rb->angularVelocity;
            b->gravity = rb->useGravity;
            world.addRigidBody(body.get());
            set_gravity(*body, b->gravity);  // after adding: adding sets the world's gravity
            b->bullet = std::move(body);
            break;
        }
        case BodyKind::Kinematic: {
            b->rigidbody = rb->handle();
            b->kinematic.pose = pose;
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, &b->kinematic, &b->shape);
            info.m_friction = kFriction;
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            b->bullet = std::move(body);
            break;
        }
    }
    b->bullet->setUserPointer(b.get());
    return b;
}

}  // namespace

Physics::Impl::Impl() {
    world.setGravity(btVector3(0.0f, -kGravity, 0.0f));
    // Static boxes move only when the game moves them; their bounds are refreshed then.
    world.setForceUpdateAllAabbs(false);
}

Physics::Impl::~Impl() {
    for (auto& b : bodies) world.removeCollisionObject(b->bullet.get());
}

Physics::Physics() : impl_(std::make_unique<Impl>()) {
    impl_->bodies.reserve(512);
    impl_->pending.reserve(256);
    agents_.reserve(64);
    contacts_.reserve(64);
    touching_.reserve(64);
    overlaps_.reserve(64);
    enters_.reserve(64);
    dispatching_.reserve(64);
}

Physics::~Physics() = default;

void BoxCollider::on_enable() { world().physics().mark(game_object()); }
void BoxCollider::on_disable() { world().physics().mark(game_object()); }
void Rigidbody::on_enable() { world().physics().mark(game_object()); }
void Rigidbody::on_disable() { world().physics().mark(game_object()); }

void Rigidbody::ResetInertiaTensor() {
    ++inertia_resets;
    btRigidBody* body = Physics::bullet_body(*this);
    if (!body || body_->kind != BodyKind::Dynamic) return;
    body->setMassProps(body_->mass, inertia_of(*body_, body_->mass));
    body->updateInertiaTensor();
}

btRigidBody* Physics::bullet_body(const Rigidbody& rigidbody) {
    return rigidbody.body_ ? rigidbody.body_->rigid() : nullptr;
}

void Physics::mark(GameObject& object) { impl_->pending.push_back(object.handle()); }

void Physics::add_agent(PhysicsAgent& agent) { agents_.push_back(&agent); }
void Physics::remove_agent(PhysicsAgent& agent) { std::erase(agents_, &agent); }

void Physics::queue_trigger_enter(BoxCollider& trigger, GameObject& other) {
    enters_.emplace_back(trigger.handle(), other.handle());
}

void Physics::sync_pending() {
    auto& pending = impl_->pending;
    if (pending.empty()) return;
    std::sort(pending.begin(), pending.end(), [](Handle a, Handle b) { return key(a) < key(b); });
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    auto& bodies = impl_->bodies;
    bool removed = false;
    for (const Handle object_handle : pending) {
        // Everything the object had goes; what is switched on now is built afresh.
        for (std::size_t i = 0; i < bodies.size();) {
            if (bodies[i]->object != object_handle) {
                ++i;
                continue;
            }
            const std::uint64_t k = key(bodies[i]->collider);
            std::erase_if(touching_, [k](const auto& pair) { return pair.first == k || pair.second == k; });
            if (auto* rb = find<Rigidbody>(bodies[i]->rigidbody)) rb->body_ = nullptr;
            impl_->world.removeCollisionObject(bodies[i]->bullet.get());
            bodies[i] = std::move(bodies.back());
            bodies.pop_back();
            removed = true;
        }
        GameObject* o = find<GameObject>(object_handle);
        if (!o || o->destroyed()) continue;
        Rigidbody* rb = o->get_component<Rigidbody>();
        if (rb && !rb->is_active_and_enabled()) rb = nullptr;
        bool shaped = false;  // the first solid box shapes the body; others are static
        for (const auto& component : o->components()) {
            auto* c = dynamic_cast<BoxCollider*>(component.get());
            if (!c || !c->alive() || !c->is_active_and_enabled()) continue;
            BodyKind kind = BodyKind::Static;
            if (c->isTrigger)
                kind = BodyKind::Trigger;
            else if (rb && !shaped)
                kind = rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
            bodies.push_back(build_body(impl_->world, *o, *c, rb, kind));
            if (kind == BodyKind::Dynamic || kind == BodyKind::Kinematic) {
                shaped = true;
                rb->body_ = bodies.back().get();
            }
        }
    }
    pending.clear();
    if (removed)
        for (PhysicsAgent* agent : agents_) agent->bodies_removed();
}

void Physics::dispatch_enters(World& world) {
    if (enters_.empty()) return;
    dispatching_.clear();
    dispatching_.swap(enters_);
    for (const auto& [trigger_handle, other_handle] : dispatching_) {
        auto* trigger = find<BoxCollider>(trigger_handle);
        auto* other = find<GameObject>(other_handle);
        if (!trigger || !other) continue;
        if (enter_watch_) enter_watch_(*trigger, *other);
        dispatch_enter(world, *trigger, *other);
    }
    dispatching_.clear();
}

void Physics::step(float step) {
    sync_pending();
    const std::size_t agents = agents_.size();
    for (std::size_t i = 0; i < agents && i < agents_.size(); ++i) agents_[i]->before_physics_step(step);
    // Hand the game's changes to Bullet: moved objects, new velocities, masses.
    for (const auto& b : impl_->bodies) {
        auto* o = find<GameObject>(b->object);
        auto* c = find<BoxCollider>(b->collider);
        if (!o || !c) continue;  // gone; removed at the next sync
        const Transform& t = o->transform();
        if (t.scale != b->scale || c->center != b->center || c->size != b->size) {
            mark(*o);
            continue;
        }
        const bool moved = t.position != b->position || t.rotation != b->rotation;
        switch (b->kind) {
            case BodyKind::Static:
            case BodyKind::Trigger:
                if (moved) {
                    b->bullet->setWorldTransform(box_pose(*o, *c));
                    impl_->world.updateSingleAabb(b->bullet.get());
                }
                break;
            case BodyKind::Kinematic:
                if (moved) b->kinematic.pose = box_pose(*o, *c);
                break;
            case BodyKind::Dynamic: {
                auto* rb = find<Rigidbody>(b->rigidbody);
                btRigidBody& body = *b->rigid();
                if (!rb) break;
                if (rb->isKinematic) {
                    mark(*o);
                    break;
                }
                bool woken = false;
                if (moved) {
                    const btTransform pose = box_pose(*o, *c);
                    body.setWorldTransform(pose);
                    body.setInterpolationWorldTransform(pose);
                    body.clearForces();
                    woken = true;
                }
                if (rb->velocity != b->velocity) body.setLinearVelocity(to_bt(rb->velocity)), woken = true;
                if (rb->angularVelocity != b->angular)
                    body.setAngularVelocity(to_bt(rb->angularVelocity)), woken = true;
                if (usable_mass(*rb) != b->mass) {
                    b->mass = usable_mass(*rb);
                    body.setMassProps(b->mass, inertia_of(*b, b->mass));
                    body.updateInertiaTensor();
                    woken = true;
                }
                if (rb->useGravity != b->gravity) {
                    b->gravity = rb->useGravity;
                    set_gravity(body, b->gravity);
                    woken = true;
                }
                if (woken) body.activate(true);
                break;
            }
        }
        b->position = t.position;
        b->rotation = t.rotation;
    }
    impl_->world.stepSimulation(step, 0, step);
    ++steps_taken_;

    // And the results back to the game.
    for (const auto& b : impl_->bodies) {
        if (b->kind != BodyKind::Dynamic) continue;
        auto* o = find<GameObject>(b->object);
        auto* c = find<BoxCollider>(b->collider);
        auto* rb = find<Rigidbody>(b->rigidbody);
        if (!o || !c || !rb) continue;
        const btRigidBody& body = *b->rigid();
        const btTransform& pose = body.getWorldTransform();
        glm::quat rotation = to_glm(pose.getRotation());
        glm::vec3 position = to_glm(pose.getOrigin()) - rotation * c->center;
        if (const GameObject* parent = o->parent()) {
            position = glm::vec3(glm::inverse(parent->world_matrix()) * glm::vec4(position, 1.0f));
            rotation = glm::inverse(parent->world_rotation()) * rotation;
        }
        o->transform().position = b->position = position;
        o->transform().rotation = b->rotation = rotation;
        // The velocities the step moved it by: actions (a vehicle's springs) push it after that,
        // and a car at rest would otherwise read a step of gravity as speed.
        rb->velocity = b->velocity = to_glm(body.getInterpolationLinearVelocity());
        rb->angularVelocity = b->angular = to_glm(body.getInterpolationAngularVelocity());
    }
    collect_overlaps();
    for (std::size_t i = 0; i < agents && i < agents_.size(); ++i) agents_[i]->after_physics_step(step);
}

void Physics::collect_overlaps() {
    overlaps_.clear();
    contacts_.clear();
    btCollisionDispatcher& dispatcher = impl_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        auto* a = static_cast<PhysicsBody*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!a || !b) continue;  // a body of the platform's own (none yet)
        float closest = m->getContactPoint(0).getDistance();
        for (int p = 1; p < points; ++p) closest = std::min(closest, m->getContactPoint(p).getDistance());
        if (a->kind == BodyKind::Trigger || b->kind == BodyKind::Trigger) {
            const PhysicsBody& trigger = a->kind == BodyKind::Trigger ? *a : *b;
            const PhysicsBody& other = a->kind == BodyKind::Trigger ? *b : *a;
            if (other.kind == BodyKind::Dynamic && closest < 0.0f)
                overlaps_.emplace_back(key(trigger.collider), key(other.collider));
        } else if (closest < kTouching) {
            contacts_.push_back({a->object, b->object});
        }
    }
    std::sort(overlaps_.begin(), overlaps_.end());
    for (const auto& pair : overlaps_) {
        if (std::binary_search(touching_.begin(), touching_.end(), pair)) continue;
        const auto* other = find<BoxCollider>(from_key(pair.second));
        if (other) enters_.emplace_back(from_key(pair.first), other->game_object().handle());
    }
    touching_.swap(overlaps_);
}

void Physics::dispatch_enter(World& world, BoxCollider& trigger, GameObject& other) {
    const Handle other_handle = other.handle();
    GameObject& owner = trigger.game_object();
    const std::size_t count = owner.components().size();
    for (std::size_t i = 0; i < count && i < owner.components().size(); ++i) {
        Component* c = owner.components()[i].get();
        // A handler may destroy the visitor; the rest of the handlers then see nothing.
        if (!HandleTable::global().find(other_handle)) return;
        if (c->alive() && c->is_active_and_enabled())
            world.guarded(c, "on_trigger_enter", [&] { c->on_trigger_enter(other); });
    }
}

}  // namespace engine
