#pragma once
// Colliders, rigid bodies and trigger enters. The world runs physics in fixed
// steps; in each a body moves by its velocity, and an enter is raised when a
// body's collider starts to overlap an enabled trigger collider. Enters are
// collected during the steps and dispatched after the frame's last one, so
// handlers may change the world freely.
#include <glm/vec3.hpp>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine/component.h"

namespace engine {

template <class T>
class TypeBuilder;

class BoxCollider : public Component {
public:
    static void describe(TypeBuilder<BoxCollider>& type);
    void on_enable() override;
    void on_disable() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
};

class Rigidbody : public Component {
public:
    static void describe(TypeBuilder<Rigidbody>& type);

    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    float mass = 1.0f;  // kilograms
    bool isKinematic = false;
    int inertia_resets = 0;  // how often the inertia tensor was reset

    void ResetInertiaTensor() { ++inertia_resets; }
};

class Physics {
public:
    // An object enters a trigger now, as if it had driven into it; dispatched in the next frame.
    void queue_trigger_enter(BoxCollider& trigger, GameObject& other);

    // One fixed step of `seconds` of game time: moves bodies and collects the enters of new overlaps.
    void step(float seconds);
    // Calls on_trigger_enter for every enter collected or queued since the last dispatch.
    void dispatch_enters(World& world);
    // Calls on_trigger_enter on every active component of the trigger's object now.
    void dispatch_enter(World& world, BoxCollider& trigger, GameObject& other);

private:
    friend class BoxCollider;
    void add(BoxCollider& collider) { colliders_.push_back(collider.handle()); }
    void remove(BoxCollider& collider);

    std::vector<Handle> colliders_;
    std::vector<std::pair<Handle, Handle>> enters_;  // trigger collider, other object
    std::set<std::pair<std::uint64_t, std::uint64_t>> touching_;
    // Refilled by every step; kept here so that a frame allocates nothing.
    std::vector<BoxCollider*> triggers_, bodies_;
};

}  // namespace engine
