#pragma once
// Component: behaviour bound to one game object.
//
// Lifecycle, in this order for each component:
//   on_create   once, the first time its object is active in the hierarchy
//               (even if the component itself is disabled);
//   on_enable   each time it becomes active-and-enabled (first time right after on_create);
//   on_start    once, before its first update (for a scene being activated: after every
//               object of the scene was created and enabled);
//   on_update   once per frame while active-and-enabled;
//   on_disable  each time it stops being active-and-enabled, also when destroyed;
//   on_destroy  once, when its object is destroyed or its scene unloaded (only if created).
// on_trigger_enter runs when an object enters a trigger collider on the same object.
#include <cstddef>
#include <string_view>

#include "platform/engine/handle.h"

namespace engine {

class GameObject;
class World;
class Routine;
struct TypeInfo;

class Component : public Object {
public:
    ~Component() override = default;

    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_start() {}
    virtual void on_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    virtual void on_trigger_enter(GameObject& /*other*/) {}

    GameObject& game_object() const { return *object_; }
    World& world() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool is_active_and_enabled() const { return live_; }
    bool started() const { return started_; }

    // Runs the registered operation `operation` after `delay` seconds of game time.
    void invoke(std::string_view operation, float delay);
    // Starts a routine owned by this component; runs it up to its first wait now.
    void start_routine(Routine routine);

private:
    friend class GameObject;
    friend class World;

    GameObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // on_enable delivered and not yet matched by on_disable
    bool started_ = false;
    bool destroyed_ = false;
    bool queued_for_start_ = false;
    std::size_t update_slot_ = kNoUpdateSlot;  // its place in the world's update list
    static constexpr std::size_t kNoUpdateSlot = static_cast<std::size_t>(-1);
};

}  // namespace engine
