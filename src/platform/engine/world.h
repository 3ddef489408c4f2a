#pragma once
// The world: scenes, the frame loop, time, timed calls, routines and the
// services components reach through world().
//
// One frame, in this order (docs/engine.md follows it from the devices to the picture):
//   1. deliver queued platform events (event sources), take the input snapshot, and let
//      the input router turn it into presses of the screen's controls;
//   2. physics: the fixed steps this frame's game time completes (see Clock: none at
//      a time scale of 0, a few at most), then the trigger enters they found;
//   3. start components not started yet, then update every active-and-enabled
//      component (in creation order; a scene's components are created in file order);
//   4. timed calls that are due;
//   5. resume routines whose wait is over;
//   6. advance asynchronous scene loads, activating a finished one;
//   7. the frame-end listeners, in the order they subscribed (the store commits this
//      frame's writes).
// A frame does not run while a frame gate (a covering advert) is closed, or after quit.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/asset_library.h"
#include "platform/engine/async_load.h"
#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/frame_end.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/physics.h"
#include "platform/engine/routine.h"
#include "platform/engine/saved_progress.h"
#include "platform/engine/scene.h"
#include "platform/engine/scoped_value.h"
#include "platform/engine/time.h"
#include "platform/engine/timed_calls.h"

namespace engine {

// Something outside the frame loop with events for the game (the advert SDK).
class EventSource {
public:
    virtual ~EventSource() = default;
    virtual void deliver_events() = 0;
};

// What a world runs on; the three services outlive it.
struct WorldSetup {
    AssetLibrary& assets;
    SavedProgress& prefs;
    Log& log;
    Settings settings = {};
    double fps = 60.0;
};

class World {
public:
    explicit World(const WorldSetup& setup);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- frames and time
    // Runs one frame that took real_dt seconds; false when none ran (gate closed or quit asked).
    bool run_frame(double real_dt);
    // One frame of the nominal length (WorldSetup::fps).
    bool run_frame() { return run_frame(clock_.time().step); }
    // While the gate answers true, frames do not run.
    void set_frame_gate(std::function<bool()> gate) { frame_gate_ = std::move(gate); }
    bool frames_blocked() const;
    const Time& time() const { return clock_.time(); }
    void set_time_scale(float scale) { clock_.set_scale(scale); }
    float time_scale() const { return clock_.time().scale; }

    // --- scenes
    // Unloads the active scene (kept objects stay) and builds and activates the named one now.
    void load_scene(const std::string& name);
    // Starts a load spread over several frames; throws for a scene that cannot be loaded.
    std::shared_ptr<AsyncLoad> load_scene_async(const std::string& name);
    Scene& active_scene() { return *active_; }
    Scene& kept_scene() { return kept_; }
    // Moves the object's root to the kept scene, so it survives scene loads.
    void keep_across_loads(GameObject& object);
    // See GameObject::set_parent.
    void set_parent(GameObject& object, GameObject* parent);

    // --- objects
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // Builds a copy of a prefab in the active scene (or under parent) and activates it.
    GameObject& instantiate(const ObjectBlueprint& prefab, GameObject* parent = nullptr);
    // Disables and destroys the object and its children now; memory goes at the end of the frame.
    void destroy(GameObject& object);
    // Depth first: kept objects first, then the active scene.
    template <class F>
    void walk_objects(F&& visit) const {
        if (kept_.walk(visit)) active_->walk(visit);
    }

    // --- callbacks
    // The failure boundary: runs f, and on an engine fault logs one error line
    // naming the component, the operation and the fault. Returns false on a fault.
    template <class F>
    bool guarded(const Component* component, std::string_view operation, F&& f) noexcept {
        try {
            const ScopedValue in_callback(callback_depth_, callback_depth_ + 1);
            f();
            return true;
        } catch (const std::exception& fault) {
            report_fault(component, operation, fault.what());
        } catch (...) {
            report_fault(component, operation, "unknown fault");
        }
        return false;
    }
    // Ends every fault line from now on: where a bug report can find the game that led to it.
    void set_fault_note(std::string note) { fault_note_ = std::move(note); }
    void call(Component& component, const OperationInfo& operation, const Value& arg = {});
    void invoke(Component& component, std::string_view operation, float delay);
    void start_routine(Component& component, Routine routine);
    std::size_t pending_timed_calls() const { return timed_calls_.pending(); }
    std::size_t running_routines() const { return routines_.size(); }

    // --- services
    Log& log() { return log_; }
    SavedProgress& prefs() { return prefs_; }
    Input& input() { return input_; }
    Application& app() { return app_; }
    Physics& physics() { return physics_; }
    AssetLibrary& assets() { return assets_; }
    // Turns each frame's input snapshot into presses of the screen's controls (none: no screen).
    void set_input_router(InputRouter* router) { input_router_ = router; }
    void add_event_source(EventSource& source) { event_sources_.push_back(&source); }
    void remove_event_source(EventSource& source);
    // A listener stays subscribed until removed, and must outlive the world or leave it first:
    // the world's last checkpoint calls it.
    void add_frame_end_listener(FrameEndListener& listener) { frame_end_listeners_.push_back(&listener); }
    void remove_frame_end_listener(FrameEndListener& listener);
    // One T per world, made on first use and gone with the world: the shared state of a
    // platform package (the vehicle kit, say), fresh for every game.
    template <class T>
    T& service() {
        // Each kind has a slot of its own, numbered once for the program: asked for several
        // times a frame, a service is found without hashing its type's name.
        static const std::size_t kind = next_service_kind();
        if (kind >= services_.size()) services_.resize(kind + 1);
        std::shared_ptr<void>& slot = services_[kind];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Calls the frame-end listeners with FrameEnd::Checkpoint now, outside the frames: the store
    // commits (as it does at the end of every frame and before a scene change).
    void checkpoint();

private:
    friend class GameObject;
    friend class Component;

    static std::size_t next_service_kind();

    struct RoutineRun {
        Handle owner;
        Routine routine;
        std::uint64_t started_in = 0;  // its first wait ends in a later frame than this one
        bool stopped = false;          // freed after the step loop, never while it runs
    };
    struct PendingLoad {
        std::shared_ptr<AsyncLoad> operation;
        const SceneBlueprint* blueprint;
        int frames = 0;
        double seconds = 0.0;  // real time
    };

    void report_fault(const Component* component, std::string_view operation, const char* what);
    std::string fault_note_;

    // Lifecycle plumbing.
    void refresh(GameObject& object);
    void sync_component(Component& component);
    void destroy_tree(GameObject& object);
    void start_pending();
    void stop_routines_of(const Component& component);
    void attach(Component& component, GameObject& object);
    // Takes the object out of its parent's children (or its scene's roots) and puts it under parent (or
    // among the roots of scene), which it and its children then belong to.
    void move(GameObject& object, GameObject* parent, Scene& scene);

    // Scene building.
    struct Assignment {
        Component* component;
        const FieldInfo* field;
        const PendingValue* value;
    };
    std::unique_ptr<GameObject> build(const ObjectBlueprint& blueprint, Scene& scene, GameObject* parent,
                                      std::vector<Assignment>& assignments);
    void assign_fields(const std::vector<Assignment>& assignments, Scene& scene);
    Value resolve(const PendingValue& value, const FieldType& type, GameObject& owner, Scene& scene);
    void activate_scene(const SceneBlueprint& blueprint);
    void unload_active_scene();
    void advance_loads();

    void step_updates();
    void step_timed_calls();
    void step_routines();
    void end_frame(FrameEnd moment);
    void collect_garbage();
    void compact_updatable();

    // First, so it outlives every object of the world; made current as the world is made.
    HandleTable handles_;
    AssetLibrary& assets_;
    SavedProgress& prefs_;
    Log& log_;
    Application app_;
    Input input_;
    Physics physics_;
    Clock clock_;
    std::function<bool()> frame_gate_;
    std::vector<EventSource*> event_sources_;
    InputRouter* input_router_ = nullptr;
    std::vector<FrameEndListener*> frame_end_listeners_;
    // Declared before the scenes, so a service outlives every component that may use it.
    std::vector<std::shared_ptr<void>> services_;  // by kind

    Scene kept_{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> active_;
    // Creation order; a destroyed component leaves a null (found through its update_slot_),
    // and the gaps close at the end of the frame.
    std::vector<Component*> updatable_;
    std::vector<Handle> start_queue_, spare_start_queue_;
    TimedCalls timed_calls_;
    std::vector<RoutineRun> routines_;
    std::vector<PendingLoad> loads_;
    std::vector<TimedCall> due_calls_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Scene>> unloaded_scenes_;
    bool building_ = false;  // objects being built get their hooks only once complete
    bool has_destroyed_ = false;
    int callback_depth_ = 0;  // memory of destroyed objects is freed only outside callbacks
};

}  // namespace engine
