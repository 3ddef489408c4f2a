#pragma once
// Colliders, rigid bodies and trigger enters, on Bullet.
//
// A BoxCollider is a solid box: static (no Rigidbody on its object), or the shape
// of its object's Rigidbody (dynamic, or kinematic: moved by its transform). A
// trigger collider senses dynamic bodies only; an enter is raised when one starts
// to overlap it. The world runs physics in fixed steps of game time, so a script
// gives the same result on every machine. Enters are collected during the steps
// and dispatched after the frame's last one, so handlers may change the world freely.
//
// Game code talks to bodies through their components: writing a transform moves
// (teleports) a body, writing `velocity` sets its speed; after each step the body's
// pose and velocities are written back.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/component.h"

class btRigidBody;

namespace engine {

template <class T>
class TypeBuilder;
struct PhysicsBody;

class BoxCollider : public Component {
public:
    static void describe(TypeBuilder<BoxCollider>& type);
    void on_enable() override;
    void on_disable() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's frame, not scaled
    glm::vec3 size{1.0f};    // scaled by the object's own scale
};

class Rigidbody : public Component {
public:
    static void describe(TypeBuilder<Rigidbody>& type);
    void on_enable() override;
    void on_disable() override;

    glm::vec3 velocity{0.0f};         // metres per second, world frame
    glm::vec3 angularVelocity{0.0f};  // radians per second, world frame
    float mass = 1.0f;                // kilograms
    bool isKinematic = false;
    bool useGravity = true;
    int inertia_resets = 0;  // how often the inertia tensor was reset

    // Recomputes the inertia from the mass and the shape, dropping any spin it had.
    void ResetInertiaTensor();

private:
    friend class Physics;
    PhysicsBody* body_ = nullptr;  // set while Bullet simulates it
};

// Something that acts on bodies at every step (a vehicle's engine and wheels, a traffic car).
class PhysicsAgent {
public:
    virtual ~PhysicsAgent() = default;
    virtual void before_physics_step(float step) = 0;
    virtual void after_physics_step(float /*step*/) {}
    // Some Bullet bodies were taken down (and may be built again): drop any pointer to one.
    virtual void bodies_removed() {}
};

class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // An object enters a trigger now, as if it had driven into it; dispatched in the next frame.
    void queue_trigger_enter(BoxCollider& trigger, GameObject& other);

    // One fixed step of `seconds` of game time: moves bodies and collects the enters of new overlaps.
    void step(float seconds);
    // Calls on_trigger_enter for every enter collected or queued since the last dispatch.
    void dispatch_enters(World& world);
    // Calls on_trigger_enter on every active component of the trigger's object now.
    void dispatch_enter(World& world, BoxCollider& trigger, GameObject& other);
    // Told of each enter found by the steps, just before it is dispatched; empty for none.
    using EnterWatch = std::function<void(const BoxCollider& trigger, const GameObject& other)>;
    void set_enter_watch(EnterWatch watch) { enter_watch_ = std::move(watch); }

    // Agents run in the order they were added, before and after every step.
    void add_agent(PhysicsAgent& agent);
    void remove_agent(PhysicsAgent& agent);

    // Objects whose solid colliders touched in the last step, one of them a dynamic body.
    struct Contact {
        Handle a, b;  // game objects
    };
    const std::vector<Contact>& contacts() const { return contacts_; }
    std::uint64_t steps_taken() const { return steps_taken_; }

    // The Bullet side, for the platform code that drives bodies itself (the vehicle kit).
    struct Impl;
    Impl& impl() { return *impl_; }
    // The Bullet body simulating a Rigidbody; nullptr until the next step builds it.
    static btRigidBody* bullet_body(const Rigidbody& rigidbody);
    // Builds the Bullet objects of colliders and bodies switched on or off since the
    // last step; changes of shape, size or kind are taken at the start of a step.
    void sync_pending();

private:
    friend class BoxCollider;
    friend class Rigidbody;

    void mark(GameObject& object);
    void collect_overlaps();

    std::unique_ptr<Impl> impl_;
    std::uint64_t steps_taken_ = 0;
    std::vector<PhysicsAgent*> agents_;
    EnterWatch enter_watch_;
    std::vector<Contact> contacts_;
    // Trigger collider and the other collider, as keys, sorted; kept between steps.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> touching_, overlaps_;
    std::vector<std::pair<Handle, Handle>> enters_, dispatching_;  // trigger collider, other object
};

}  // namespace engine
