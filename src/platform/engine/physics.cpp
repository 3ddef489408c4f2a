#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/engine/bits.h"
#include "platform/engine/bullet_memory.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics_bullet.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinHalfExtent = 0.005f;  // Bullet cannot collide a box with no thickness
constexpr float kAngularDamping = 0.05f;
constexpr float kFriction = 0.6f;
// Share of a step's motion the broadphase bounds reach ahead, so that a moving box is filed
// again only every few steps rather than at each one.
constexpr float kVelocityPrediction = 0.5f;

BoxCollider* as_box_collider(Component& component) {
    static const std::optional<std::type_index> kind = kind_of<BoxCollider>();
    return component.alive() && component.type().is_a(kind) ? static_cast<BoxCollider*>(&component) : nullptr;
}

glm::vec3 half_extents(const GameObject& o, const BoxCollider& c) {
    return glm::max(glm::abs(c.size * o.world_scale()) * 0.5f, glm::vec3(kMinHalfExtent));
}

// The collider box's pose in the world.
btTransform box_pose(const GameObject& o, const BoxCollider& c) {
    const glm::quat rotation = o.world_rotation();
    return btTransform(to_bt(rotation), to_bt(o.world_position() + rotation * c.center));
}

void see_place(const GameObject& o, PhysicsBody& b) {
    b.seen = o.transform();
    b.seen_parent = o.parent();
    b.seen_parent_placement = b.seen_parent ? b.seen_parent->placement_stamp() : 0;
}

// The parents' placements, looked up once for a run of bodies under the same parent (a
// city's buildings): the walk up the chain is the dear part.
class ParentPlacements {
public:
    std::uint64_t of(const GameObject* parent) {
        if (!parent) return 0;
        if (parent != last_) last_ = parent, placement_ = parent->placement_stamp();
        return placement_;
    }

private:
    const GameObject* last_ = nullptr;
    std::uint64_t placement_ = 0;
};

// Whether anything physics takes from the object and its collider may differ from what the
// body last saw: where it stands (its transform, its parent, the parent's placement) and its
// box. Exact, as a Transform& held by the game may be written at any time.
bool changed_since_seen(const GameObject& o, const BoxCollider& c, const PhysicsBody& b, ParentPlacements& parents) {
    const GameObject* parent = o.parent();
    return (differing_bits(o.transform(), b.seen) | differing_bits(parent, b.seen_parent) |
            differing_bits(parents.of(parent), b.seen_parent_placement) | differing_bits(c.center, b.center) |
            differing_bits(c.size, b.size)) != 0;
}

// Whether the object may stand elsewhere in the world than the body last saw it; notes where.
bool moved_since_seen(const GameObject& o, PhysicsBody& b, ParentPlacements& parents) {
    const GameObject* parent = o.parent();
    const std::uint64_t parent_placement = parents.of(parent);
    if (parent == b.seen_parent && parent_placement == b.seen_parent_placement &&
        !differing_bits(o.transform(), b.seen))
        return false;
    b.seen = o.transform();
    b.seen_parent = parent;
    b.seen_parent_placement = parent_placement;
    return true;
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

void add_to_world(btDiscreteDynamicsWorld& world, PhysicsBody& b) {
    btRigidBody* body = b.rigid();
    if (b.kind == BodyKind::Static) {
        world.addRigidBody(body, btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        PhysicsIslands::tag_static(*body);
    } else
        world.addRigidBody(body);
    if (b.kind == BodyKind::Dynamic) set_gravity(*body, b.gravity);  // adding sets the world's gravity
}

BodyPool::Owned build_body(BodyPool& pool, GameObject& o, BoxCollider& c, Rigidbody* rb, BodyKind kind) {
    auto b = pool.make(to_bt(half_extents(o, c)));
    b->object = o.handle();
    b->collider = c.handle();
    b->object_now = &o;
    b->collider_now = &c;
    b->kind = kind;
    b->previous_position = o.transform().position;
    b->previous_rotation = o.transform().rotation;
    see_place(o, *b);
    b->scale = o.world_scale();
    b->center = c.center;
    b->size = c.size;
    b->pose = b->sound_pose = box_pose(o, c);
    b->shape.getAabb(b->pose, b->bounds_min, b->bounds_max);
    b->reach = b->shape.getHalfExtentsWithMargin().length();
    switch (kind) {
        case BodyKind::Static: {
            // A static rigid body (no mass), not a bare collision object: wheels stand only on bodies.
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &b->shape);
            info.m_startWorldTransform = b->pose;
            info.m_friction = kFriction;
            b->bullet = std::make_unique<btRigidBody>(info);
            break;
        }
        case BodyKind::Trigger:
            break;
        case BodyKind::Dynamic: {
            b->rigidbody = rb->handle();
            b->rigidbody_now = rb;
            b->mass = usable_mass(*rb);
            btRigidBody::btRigidBodyConstructionInfo info(b->mass, nullptr, &b->shape, inertia_of(*b, b->mass));
            info.m_startWorldTransform = b->pose;
            info.m_friction = kFriction;
            info.m_angularDamping = kAngularDamping;
            auto body = std::make_unique<btRigidBody>(info);
            body->setLinearVelocity(to_bt(rb->velocity));
            body->setAngularVelocity(to_bt(rb->angularVelocity));
            b->velocity = rb->velocity;
            b->angular = rb->angularVelocity;
            b->gravity = rb->useGravity;
            b->bullet = std::move(body);
            break;
        }
        case BodyKind::Kinematic: {
            b->rigidbody = rb->handle();
            b->rigidbody_now = rb;
            b->kinematic.pose = b->pose;
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, &b->kinematic, &b->shape);
            info.m_friction = kFriction;
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            b->bullet = std::move(body);
            break;
        }
    }
    if (b->bullet) b->bullet->setUserPointer(b.get());
    return b;
}

}  // namespace

Physics::Impl::Impl() {
    world.setGravity(btVector3(0.0f, -kGravity, 0.0f));
    // Static boxes move only when the game moves them; their bounds are refreshed then.
    world.setForceUpdateAllAabbs(false);
    broadphase.tree().setVelocityPrediction(kVelocityPrediction);
    // Each island goes to the solver as it is found, not gathered into batches first: the
    // gathering arrays would grow (allocate) with the first crowd of contacts. The result is
    // the same, as islands share no bodies.
    world.getSolverInfo().m_minimumSolverBatchSize = 1;
}

Physics::Impl::~Impl() {
    for (auto* list : {&statics, &moving})
        for (auto& b : *list) world.removeCollisionObject(b->bullet.get());
}

// Bullet's memory is recycled before its first object is made.
Physics::Physics() : impl_((recycle_bullet_memory(), std::make_unique<Impl>())) {
    impl_->statics.reserve(256);
    impl_->triggers.reserve(256);
    impl_->moving.reserve(64);
    impl_->pending.reserve(256);
    impl_->retiring.reserve(256);
    bodies_gone_from_.reserve(64);
    agents_.reserve(64);
    contacts_.reserve(64);
    touching_.reserve(64);
    overlaps_.reserve(64);
    enters_.reserve(64);
    dispatching_.reserve(64);
}

Physics::~Physics() = default;

void BoxCollider::on_enable() { world().physics().mark(game_object()); }
void BoxCollider::on_disable() {
    // Retired now: once it is destroyed, its object can no longer say which body was its.
    world().physics().retire(body_);
    world().physics().mark(game_object());
}
void Rigidbody::on_enable() { world().physics().mark(game_object()); }
void Rigidbody::on_disable() { world().physics().mark(game_object()); }

void Rigidbody::ResetInertiaTensor() {
    ++inertia_resets;
    auto* body = live<PhysicsBody>(body_);
    if (!body || body->kind != BodyKind::Dynamic) return;
    body->rigid()->setMassProps(body->mass, inertia_of(*body, body->mass));
    body->rigid()->updateInertiaTensor();
}

btRigidBody* Physics::bullet_body(const Rigidbody& rigidbody) {
    auto* body = live<PhysicsBody>(rigidbody.body_);
    return body ? body->rigid() : nullptr;
}

void Physics::mark(GameObject& object) { impl_->pending.push_back(object.handle()); }
void Physics::retire(Handle body) {
    if (!body.empty()) impl_->retiring.push_back(body);
}

void Physics::add_agent(PhysicsAgent& agent, const Component& owner) {
    if (agent.agent_slot_ != PhysicsAgent::kNotAdded) return;
    agent.agent_slot_ = agents_.size();
    agents_.push_back({&agent, owner.handle()});
}

// A gap instead of an erase: a city's traffic switched off is linear, and a pass under way
// keeps its places.
void Physics::remove_agent(PhysicsAgent& agent) {
    const std::size_t slot = agent.agent_slot_;
    if (slot >= agents_.size() || agents_[slot].agent != &agent) return;
    agents_[slot].agent = nullptr;
    agent.agent_slot_ = PhysicsAgent::kNotAdded;
    agent_gaps_ = true;
}

void Physics::close_up_agents() {
    std::erase_if(agents_, [](const Agent& a) { return a.agent == nullptr; });
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i].agent->agent_slot_ = i;
    agent_gaps_ = false;
}

template <class F>
void Physics::run_agents(const char* operation, F&& hook) {
    // Counted once: an agent added by a hook starts with the next step. Every owner is of this
    // physics' world, looked up once.
    if (agent_gaps_) close_up_agents();
    const HandleTable& handles = HandleTable::global();
    const std::size_t count = agents_.size();
    World* world = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const Agent agent = agents_[i];
        if (!agent.agent) continue;
        auto* owner = static_cast<Component*>(handles.find(agent.owner));
        if (!owner) continue;
        if (!world) world = &owner->world();
        world->guarded(owner, operation, [&] { hook(*agent.agent, *owner); });
    }
}

void Physics::set_collision(const Rigidbody& rigidbody, Collision collision) {
    auto* b = live<PhysicsBody>(rigidbody.body_);
    const bool on = collision == Collision::On;
    if (!b || b->kind != BodyKind::Kinematic || b->colliding == on) return;
    b->colliding = on;
    btRigidBody& body = *b->rigid();
    btBroadphaseProxy& proxy = *body.getBroadphaseHandle();
    if (!on) {
        // Left in Bullet, asleep and meeting nothing: taking it out and putting it back would
        // allocate, and an asleep body costs Bullet next to nothing.
        impl_->broadphase.drop_contacts(&proxy, &impl_->dispatcher);
        b->filter_group = proxy.m_collisionFilterGroup;
        b->filter_mask = proxy.m_collisionFilterMask;
        proxy.m_collisionFilterGroup = 0;
        proxy.m_collisionFilterMask = 0;
        body.forceActivationState(ISLAND_SLEEPING);
        return;
    }
    // Back where the game has it now, with no sweep from where it stood.
    const auto* o = live<GameObject>(b->object);
    const auto* c = live<BoxCollider>(b->collider);
    if (o && c) {
        see_place(*o, *b);
        b->pose = b->kinematic.pose = box_pose(*o, *c);
    }
    body.setWorldTransform(b->pose);
    body.setInterpolationWorldTransform(b->pose);
    proxy.m_collisionFilterGroup = b->filter_group;
    proxy.m_collisionFilterMask = b->filter_mask;
    body.forceActivationState(DISABLE_DEACTIVATION);
    impl_->world.updateSingleAabb(&body);
}

void Physics::remove_body(PhysicsBody& b) {
    const std::uint64_t k = handle_key(b.collider);
    std::erase_if(touching_, [k](const auto& pair) { return pair.first == k || pair.second == k; });
    if (auto* rb = live<Rigidbody>(b.rigidbody); rb && rb->body_ == b.handle()) rb->body_ = {};
    if (auto* c = live<BoxCollider>(b.collider); c && c->body_ == b.handle()) c->body_ = {};
    if (b.bullet) impl_->world.removeCollisionObject(b.bullet.get());
    bodies_gone_from_.push_back(b.object);
    auto& list = b.kind == BodyKind::Static    ? impl_->statics
                 : b.kind == BodyKind::Trigger ? impl_->triggers
                                               : impl_->moving;
    (b.kind == BodyKind::Trigger ? impl_->trigger_grid_stale : impl_->static_grid_stale) = true;
    const std::size_t slot = b.slot;
    list[slot] = std::move(list.back());  // b goes with the element it held
    list[slot]->slot = slot;
    list.pop_back();
}

void Physics::build_bodies(GameObject& o) {
    // Everything the object had goes; what is switched on now is built afresh.
    for (const auto& component : o.components())
        if (BoxCollider* c = as_box_collider(*component))
            if (auto* b = live<PhysicsBody>(c->body_)) remove_body(*b);
    if (o.destroyed()) return;
    Rigidbody* rb = o.get_component<Rigidbody>();
    if (rb && !rb->is_active_and_enabled()) rb = nullptr;
    bool shaped = false;  // the first solid box shapes the body; others are static
    for (const auto& component : o.components()) {
        BoxCollider* c = as_box_collider(*component);
        if (!c || !c->is_active_and_enabled()) continue;
        BodyKind kind = BodyKind::Static;
        if (c->isTrigger)
            kind = BodyKind::Trigger;
        else if (rb && !shaped)
            kind = rb->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
        auto b = build_body(impl_->pool, o, *c, rb, kind);
        c->body_ = b->handle();
        if (b->moving()) {
            shaped = true;
            rb->body_ = b->handle();
        }
        if (b->bullet) add_to_world(impl_->world, *b);
        auto& list = kind == BodyKind::Static    ? impl_->statics
                     : kind == BodyKind::Trigger ? impl_->triggers
                                                 : impl_->moving;
        (kind == BodyKind::Trigger ? impl_->trigger_grid_stale : impl_->static_grid_stale) = true;
        b->slot = list.size();
        list.push_back(std::move(b));
    }
}

void Physics::sync_pending() {
    auto& pending = impl_->pending;
    auto& retiring = impl_->retiring;
    if (pending.empty() && retiring.empty()) return;
    for (const Handle body : retiring)
        if (auto* b = live<PhysicsBody>(body)) remove_body(*b);
    retiring.clear();
    std::sort(pending.begin(), pending.end(), [](Handle a, Handle b) { return handle_key(a) < handle_key(b); });
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    for (const Handle object : pending)
        if (auto* o = live<GameObject>(object)) build_bodies(*o);
    pending.clear();
    if (bodies_gone_from_.empty()) return;
    // Only the owners of the bodies taken down hear of it.
    std::sort(bodies_gone_from_.begin(), bodies_gone_from_.end(),
              [](Handle a, Handle b) { return handle_key(a) < handle_key(b); });
    bodies_gone_from_.erase(std::unique(bodies_gone_from_.begin(), bodies_gone_from_.end()), bodies_gone_from_.end());
    run_agents("bodies_removed", [this](PhysicsAgent& agent, const Component& owner) {
        if (std::binary_search(bodies_gone_from_.begin(), bodies_gone_from_.end(), owner.game_object().handle(),
                               [](Handle a, Handle b) { return handle_key(a) < handle_key(b); }))
            agent.bodies_removed();
    });
    bodies_gone_from_.clear();
}

void Physics::step(float step) {
    sync_pending();
    for (const auto& b : impl_->moving) {
        b->previous_position = b->object_now->transform().position;
        b->previous_rotation = b->object_now->transform().rotation;
    }
    run_agents("before_physics_step",
               [step](PhysicsAgent& agent, const Component&) { agent.before_physics_step(step); });
    hand_over_moving();
    hand_over_placed();
    // Bodies whose kind or box the game changed are built again now, from where it put them,
    // before Bullet moves the old ones and the step writes their pose over the game's.
    sync_pending();
    if (impl_->static_grid_stale) {
        impl_->static_grid.rebuild(impl_->statics, bounds_of);
        impl_->static_grid_stale = false;
    }
    // Bullet meets its pairs before it moves them; triggers are met on the same poses.
    find_trigger_overlaps();
    impl_->world.stepSimulation(step, 0, step);
    ++steps_taken_;
    write_back();
    collect_contacts_and_enters();
    run_agents("after_physics_step", [step](PhysicsAgent& agent, const Component&) { agent.after_physics_step(step); });
}

// The game's changes to Bullet: moved objects, new velocities, masses.
void Physics::hand_over_moving() {
    ParentPlacements parents;
    for (const auto& b : impl_->moving) {
        GameObject* o = b->object_now;
        const BoxCollider* c = b->collider_now;
        const Rigidbody* rb = b->rigidbody_now;
        if (!b->colliding) {
            b->seen = o->transform();  // placed afresh when it collides again
            continue;
        }
        const bool moved = changed_since_seen(*o, *c, *b, parents) && moved_since_seen(*o, *b, parents);
        if (differing_bits(c->center, b->center) || differing_bits(c->size, b->size) ||
            (moved && o->world_scale() != b->scale) || rb->isKinematic != (b->kind == BodyKind::Kinematic)) {
            mark(*o);
            continue;
        }
        if (moved) b->pose = box_pose(*o, *c);
        if (b->kind == BodyKind::Kinematic) {
            b->kinematic.pose = b->pose;
            continue;
        }
        btRigidBody& body = *b->rigid();
        if (!within(rb->velocity, kFastest) || !within(rb->angularVelocity, kFastest) || (moved && !sound(b->pose))) {
            put_back(*b);  // before Bullet meets it with the others
            continue;
        }
        bool woken = false;
        if (moved) {
            body.setWorldTransform(b->pose);
            body.setInterpolationWorldTransform(b->pose);
            body.clearForces();
            woken = true;
        }
        if (rb->velocity != b->velocity) body.setLinearVelocity(to_bt(rb->velocity)), woken = true;
        if (rb->angularVelocity != b->angular) body.setAngularVelocity(to_bt(rb->angularVelocity)), woken = true;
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
    }
}

// Static boxes and triggers that the game (or a parent) moved.
void Physics::hand_over_placed() {
    ParentPlacements parents;
    for (auto* list : {&impl_->statics, &impl_->triggers})
        for (const auto& b : *list) {
            GameObject* o = b->object_now;
            const BoxCollider* c = b->collider_now;
            if (!changed_since_seen(*o, *c, *b, parents)) continue;
            const bool moved = moved_since_seen(*o, *b, parents);
            if (differing_bits(c->center, b->center) || differing_bits(c->size, b->size) ||
                (moved && o->world_scale() != b->scale)) {
                mark(*o);
                continue;
            }
            if (!moved) continue;
            b->pose = box_pose(*o, *c);
            b->shape.getAabb(b->pose, b->bounds_min, b->bounds_max);
            if (b->kind == BodyKind::Trigger) {
                impl_->trigger_grid_stale = true;
                continue;
            }
            b->bullet->setWorldTransform(b->pose);
            impl_->world.updateSingleAabb(b->bullet.get());
            impl_->static_grid_stale = true;
        }
}

// The dynamic bodies' new poses and velocities, back to the game.
void Physics::write_back() {
    for (const auto& b : impl_->moving) {
        if (b->kind != BodyKind::Dynamic) continue;
        GameObject* o = b->object_now;
        const BoxCollider* c = b->collider_now;
        Rigidbody* rb = b->rigidbody_now;
        btRigidBody& body = *b->rigid();
        if (sound(body))
            b->sound_pose = body.getWorldTransform();
        else
            put_back(*b);
        b->pose = body.getWorldTransform();
        glm::quat rotation = to_glm(b->pose.getRotation());
        glm::vec3 position = to_glm(b->pose.getOrigin()) - rotation * c->center;
        if (const GameObject* parent = o->parent()) {
            if (parent->placement_stamp() != b->parent_inverse_stamp) {
                b->parent_inverse_stamp = parent->placement_stamp();
                b->parent_inverse = glm::inverse(parent->world_matrix());
                b->parent_rotation_inverse = glm::inverse(parent->world_rotation());
            }
            position = glm::vec3(b->parent_inverse * glm::vec4(position, 1.0f));
            rotation = b->parent_rotation_inverse * rotation;
        }
        o->transform().position = b->seen.position = position;
        o->transform().rotation = b->seen.rotation = rotation;
        // The velocities the step moved it by: actions (a vehicle's springs) push it after that,
        // and a car at rest would otherwise read a step of gravity as speed.
        rb->velocity = b->velocity = to_glm(body.getInterpolationLinearVelocity());
        rb->angularVelocity = b->angular = to_glm(body.getInterpolationAngularVelocity());
    }
}

Transform Physics::drawn_transform(const GameObject& object, float blend) const {
    Transform drawn = object.transform();
    const auto* rb = object.get_component<Rigidbody>();
    const auto* b = rb ? live<PhysicsBody>(rb->body_) : nullptr;
    if (!b || drawn.position != b->seen.position || drawn.rotation != b->seen.rotation) return drawn;
    const float t = std::clamp(blend, 0.0f, 1.0f);
    drawn.position = glm::mix(b->previous_position, b->seen.position, t);
    drawn.rotation = glm::slerp(b->previous_rotation, b->seen.rotation, t);
    return drawn;
}

}  // namespace engine
