#pragma once
// Colliders, rigid bodies and trigger enters, on Bullet.
//
// A BoxCollider is a solid box: static (no Rigidbody on its object), or the shape
// of its object's Rigidbody (dynamic, or kinematic: moved by its transform). A
// trigger collider senses dynamic bodies only; an enter is raised when one starts
// to overlap it. Bodies follow their objects' world poses, parents included. The world runs physics in fixed steps of
// game time, so a script gives the same result on every machine. Enters are collected during the steps and dispatched
// after the frame's last one, so handlers may change the world freely.
//
// Game code talks to bodies through their components: writing a transform moves
// (teleports) a body, writing `velocity` sets its speed; after each step the body's
// pose and velocities are written back.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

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

private:
    friend class Physics;
    Handle body_;  // the body built for it, while there is one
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
    Handle body_;  // the body it shapes, while Bullet simulates it
};

// Whether a kinematic body meets others. One without collision is where the game put it
// when it collides again.
enum class Collision { On, Off };

// Something that acts on bodies at every step (a vehicle's engine and wheels, a traffic car),
// on behalf of a component: its hooks run inside the world's failure boundary.
class PhysicsAgent {
public:
    PhysicsAgent() = default;
    // A copy is an agent of its own, added to no physics.
    PhysicsAgent(const PhysicsAgent&) {}
    PhysicsAgent& operator=(const PhysicsAgent&) { return *this; }
    virtual ~PhysicsAgent() = default;
    virtual void before_physics_step(float step) = 0;
    virtual void after_physics_step(float /*step*/) {}
    // Bullet bodies of the owner's object were taken down (and may be built again): drop any
    // pointer to one.
    virtual void bodies_removed() {}

private:
    friend class Physics;
    static constexpr std::size_t kNotAdded = static_cast<std::size_t>(-1);
    std::size_t agent_slot_ = kNotAdded;  // in the physics' list, so removal needs no search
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

    // Agents run in the order they were added, before and after every step, each as its
    // owner's hook (a fault is logged with the owner's name and the step goes on). Adding an
    // agent twice adds it once; one removed during a pass misses no other agent of it.
    void add_agent(PhysicsAgent& agent, const Component& owner);
    void remove_agent(PhysicsAgent& agent);

    // Takes a kinematic body out of collisions, or puts it back (a traffic car far from the
    // player); a dynamic or static body always collides.
    void set_collision(const Rigidbody& rigidbody, Collision collision);
    // Where to draw the object between steps: a moving body's local pose blended from the
    // start of the last step (0) to its end (1); any other object, and one the game moved
    // since the step, as it stands.
    Transform drawn_transform(const GameObject& object, float blend) const;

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
    // The body's name: another one after the body is built again, even at the same address.
    static Handle body_of(const Rigidbody& rigidbody) { return rigidbody.body_; }
    // Builds the Bullet objects of colliders and bodies switched on or off since the
    // last step; changes of shape, size or kind are taken at the start of a step.
    void sync_pending();

private:
    friend class BoxCollider;
    friend class Rigidbody;

    struct Agent {
        PhysicsAgent* agent;
        Handle owner;  // a Component
    };

    void mark(GameObject& object);
    void retire(Handle body);
    void remove_body(PhysicsBody& body);
    void build_bodies(GameObject& object);
    void hand_over_moving();
    void hand_over_placed();
    void write_back();
    // Puts a dynamic body whose state is no longer a number back at its last sound pose, at rest.
    void put_back(PhysicsBody& body);
    void find_trigger_overlaps();
    void collect_contacts_and_enters();
    template <class F>
    void run_agents(const char* operation, F&& hook);
    void close_up_agents();

    std::unique_ptr<Impl> impl_;
    std::uint64_t steps_taken_ = 0;
    std::vector<Agent> agents_;  // a removed one leaves a gap, closed before the next pass
    bool agent_gaps_ = false;
    std::vector<Handle> bodies_gone_from_;  // objects whose bodies a sync took down
    EnterWatch enter_watch_;
    std::vector<Contact> contacts_;
    // Trigger collider and the other collider, as keys, sorted; kept between steps.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> touching_, overlaps_;
    std::vector<std::pair<Handle, Handle>> enters_, dispatching_;  // trigger collider, other object
};

}  // namespace engine
