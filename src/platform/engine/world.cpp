/*
 * Runs the game: frames, component hooks, objects, and scenes with their loading. run_frame sets
 * the order in a frame: events and input, physics, pending starts, updates, timed calls, routines,
 * scene loads, then the frame-end listeners and the release of destroyed objects. Destruction has
 * two stages: destroy_tree runs the last hooks and kills the handles at once, while
 * collect_garbage frees the memory when no callback is running. While building_ is set, components
 * are attached without hooks, so build can finish a tree and assign_fields can fill it before
 * refresh wakes it.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/engine/errors.h"

namespace engine {

namespace {

// An asynchronous load takes at least this long and this many frames, so a
// progress bar moves; in simulated time it is the same on every run.
constexpr double kLoadSeconds = 0.25;
constexpr int kLoadMinFrames = 3;
constexpr double kSummedTimeSlack = 1e-9;

}  // namespace

// One counter for the whole process, shared by every World; being atomic, it never gives two
// threads the same number.
std::size_t World::next_service_kind() {
    static std::atomic<std::size_t> kinds{0};
    return kinds++;
}

World::World(const WorldSetup& setup)
    : assets_(setup.assets),
      prefs_(setup.prefs),
      log_(setup.log),
      app_(setup.settings),
      clock_(1.0 / setup.fps),
      active_(std::make_unique<Scene>("")) {
    updatable_.reserve(1024);
    routines_.reserve(64);
    due_calls_.reserve(64);
}

World::~World() {
    const HandleTable::Entered entered(handles_);
    // Stops sync_component and refresh, so objects made by a dying component's hook never wake up.
    // destroy_tree does not look at this flag and still runs on_disable and on_destroy.
    building_ = true;  // no new hooks while everything goes
    // Copied first because a hook may add a root, which would break a loop over roots_ itself.
    std::vector<GameObject*> roots;
    for (const auto& r : active_->roots_) roots.push_back(r.get());
    for (const auto& r : kept_.roots_) roots.push_back(r.get());
    for (GameObject* r : roots) destroy_tree(*r);
    end_frame(FrameEnd::Checkpoint);
}

// --- frames

bool World::frames_blocked() const { return app_.quit_requested() || (frame_gate_ && frame_gate_()); }

// Returns false, without moving the clock, when quitting was requested or the gate holds frames
// back.
bool World::run_frame(double real_dt) {
    const HandleTable::Entered entered(handles_);
    if (frames_blocked()) return false;
    const int physics_steps = clock_.begin_frame(real_dt);

    // The size is read again on each pass, so a source added by a callback is served in the same
    // frame.
    for (std::size_t i = 0; i < event_sources_.size(); ++i)
        guarded(nullptr, "platform events", [&] { event_sources_[i]->deliver_events(); });
    input_.begin_frame();
    if (input_router_) guarded(nullptr, "input", [&] { input_router_->route(input_); });
    for (int i = 0; i < physics_steps; ++i) physics_.step(static_cast<float>(Time::kPhysicsStep));
    // Runs once, after all of the frame's steps, so its callbacks never come between two steps.
    physics_.dispatch_enters(*this);
    // Comes before the updates, so a component started here also gets its first on_update in this
    // frame.
    start_pending();
    step_updates();
    step_timed_calls();
    step_routines();
    advance_loads();
    end_frame(FrameEnd::Frame);
    collect_garbage();
    return true;
}

void World::step_updates() {
    // The count is fixed first: components created by an update wait for the next frame.
    const std::size_t count = updatable_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updatable_[i];
        // Empty slots belong to destroyed components. live_ means active and enabled; started_
        // keeps on_update from running before on_start.
        if (c && c->live_ && c->started_) guarded(c, "on_update", [c] { c->on_update(); });
    }
}

void World::step_timed_calls() {
    // Calls scheduled while these run wait for the next frame, even with no delay.
    TimedCall due;
    while (timed_calls_.pop_due(time().game_time, due)) due_calls_.push_back(due);
    for (const TimedCall& timed : due_calls_) {
        // Looked up just before its turn, since an earlier call of this batch may have destroyed
        // the component.
        auto* c = static_cast<Component*>(handles_.find(timed.component));
        if (c) call(*c, *timed.operation);
    }
    due_calls_.clear();
}

void World::step_routines() {
    // Entries are reached by index, not by reference, because a step may start another routine and
    // make the vector grow.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A routine begun earlier in this frame already took its first step in start_routine, so
        // it is not stepped twice.
        if (routines_[i].stopped || routines_[i].started_in == time().frame) continue;
        auto* owner = static_cast<Component*>(handles_.find(routines_[i].owner));
        // An inactive object ends its routines for good rather than pausing them. Disabling only
        // the component does not, as enabled_ is not asked.
        if (!owner || !owner->object_->active_in_hierarchy()) {
            routines_[i].stopped = true;
            continue;
        }
        bool going_on = false;
        if (!guarded(owner, "routine", [&] { going_on = routines_[i].routine.step(); }) || !going_on)
            routines_[i].stopped = true;
    }
    // Removal waits until the loop is over; until then stopped entries are only marked, which
    // keeps the indexes right.
    std::erase_if(routines_, [](const RoutineRun& run) { return run.stopped; });
}

void World::checkpoint() {
    const HandleTable::Entered entered(handles_);
    end_frame(FrameEnd::Checkpoint);
}

void World::end_frame(FrameEnd moment) {
    for (std::size_t i = 0; i < frame_end_listeners_.size(); ++i)
        guarded(nullptr, "frame end", [&] { frame_end_listeners_[i]->frame_ended(moment); });
}

void World::remove_frame_end_listener(FrameEndListener& listener) { std::erase(frame_end_listeners_, &listener); }

// --- callbacks

void World::report_fault(const Component* component, std::string_view operation, const char* what) {
    // For a Door component, the operation "open", an object whose path() is "Hall" and the text
    // "stuck", the line reads: fault in Door.open on "Hall": stuck. Without a component only the
    // operation and the text remain.
    std::string line = "fault in ";
    if (component) line += component->type().name + ".";
    line += std::string(operation);
    if (component && component->object_) line += " on \"" + component->object_->path() + "\"";
    line += ": ";
    line += what;
    if (!fault_note_.empty()) line += " (" + fault_note_ + ")";
    log_.error(std::move(line));
}

void World::call(Component& component, const OperationInfo& operation, const Value& arg) {
    const HandleTable::Entered entered(handles_);
    guarded(&component, operation.name, [&] { operation.call(component, arg); });
}

// The name is checked now, so a wrong one throws to the caller and not when the call falls due. A
// negative delay counts as 0: at game time 12.0 a delay of 1.5 is due at 13.5, and one of -2 at
// 12.0. Even a call due at once waits for step_timed_calls.
void World::invoke(Component& component, std::string_view operation, float delay) {
    const OperationInfo* op = component.type().operation(operation);
    if (!op) throw UnknownName(component.type().name + " has no operation \"" + std::string(operation) + "\"");
    if (op->arg != ArgKind::None)
        throw UnknownName(component.type().name + "." + op->name + " takes a value and cannot be invoked by name");
    timed_calls_.schedule(time().game_time + static_cast<double>(std::max(delay, 0.0f)), component.handle(), *op);
}

void World::start_routine(Component& component, Routine routine) {
    const HandleTable::Entered entered(handles_);
    if (!routine.valid()) throw Fault("no routine to start");
    if (!component.object_->active_in_hierarchy())
        throw Fault("a routine cannot start on the inactive object \"" + component.object_->path() + "\"");
    // The routine measures its waits in game time, read through this pointer.
    routine.bind(&time().game_time);
    // Stored before the first step, so that stop_routines_of can find it if that step destroys the
    // component or switches its object off.
    routines_.push_back({component.handle(), std::move(routine), time().frame, false});
    const std::size_t index = routines_.size() - 1;
    // Runs up to the first wait now, as the caller expects the first step done.
    bool going_on = false;
    // The last two tests look at what the step itself did: it may have killed the component or
    // deactivated the object. The entry is only marked here, and step_routines erases it.
    if (!guarded(&component, "routine", [&] { going_on = routines_[index].routine.step(); }) || !going_on ||
        !component.alive() || !component.object_->active_in_hierarchy())
        routines_[index].stopped = true;
}

void World::stop_routines_of(const Component& component) {
    for (auto& run : routines_)
        if (run.owner == component.handle()) run.stopped = true;
}

void World::remove_event_source(EventSource& source) { std::erase(event_sources_, &source); }

// --- lifecycle

void World::attach(Component& component, GameObject& object) {
    component.object_ = &object;
    // During a build the hooks wait, because fields are not assigned yet; refresh runs them
    // afterwards.
    if (!building_) sync_component(component);
}

// Compares what the component should be with what it is and runs the hooks for the difference, so
// a repeated call with nothing changed runs none. A first activation gives on_create, then
// on_enable; on_start follows later from start_pending.
void World::sync_component(Component& c) {
    const HandleTable::Entered entered(handles_);
    if (c.destroyed_ || building_) return;
    // Creation asks only for an active object: a disabled component still gets on_create, while
    // one on an inactive object waits until the object is first switched on.
    if (!c.created_ && c.object_->active_in_hierarchy()) {
        // Set before the hook, so a hook that leads back here does not create the component twice.
        c.created_ = true;
        if (c.type().has_update) {
            c.update_slot_ = updatable_.size();
            updatable_.push_back(&c);
        }
        guarded(&c, "on_create", [&] { c.on_create(); });
    }
    // on_create may have destroyed the component, and the active state is read again below because
    // the hook may have changed that too.
    if (!c.created_ || c.destroyed_) return;
    const bool active = c.object_->active_in_hierarchy();
    const bool want = active && c.enabled_;
    if (want && !c.live_) {
        c.live_ = true;
        // Queued at most once, so switching a component off and on before its start does not give
        // it two places.
        if (!c.started_ && !c.queued_for_start_) {
            c.queued_for_start_ = true;
            start_queue_.push_back(c.handle());
        }
        guarded(&c, "on_enable", [&] { c.on_enable(); });
    } else if (!want && c.live_) {
        c.live_ = false;
        guarded(&c, "on_disable", [&] { c.on_disable(); });
    }
    if (!active) stop_routines_of(c);
}

void World::refresh(GameObject& object) {
    const HandleTable::Entered entered(handles_);
    if (building_) return;
    // Counts are re-read each step: hooks may add components and children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) sync_component(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) refresh(*object.children_[i]);
}

void World::start_pending() {
    if (start_queue_.empty()) return;
    // The batch leaves the queue before any hook runs: components queued meanwhile
    // start in the next pass, and a scene loaded from on_start runs a pass of its own.
    // The two buffers take turns, so a steady frame allocates nothing (a nested pass takes a fresh one).
    std::vector<Handle> batch = std::exchange(start_queue_, std::move(spare_start_queue_));
    start_queue_.clear();
    for (const Handle handle : batch) {
        // The queue holds handles because a component may be destroyed between being queued and
        // its turn.
        auto* c = static_cast<Component*>(handles_.find(handle));
        if (!c) continue;
        // A component that is off when its turn comes loses its place; sync_component queues it
        // again the next time it goes live.
        c->queued_for_start_ = false;
        if (c->live_ && !c->started_) {
            c->started_ = true;
            guarded(c, "on_start", [c] { c->on_start(); });
        }
    }
    batch.clear();
    spare_start_queue_ = std::move(batch);
}

void World::destroy(GameObject& object) {
    const HandleTable::Entered entered(handles_);
    if (object.destroyed_) return;
    destroy_tree(object);
}

// Goes from the top down: all components of an object, then its children. Each flag is set before
// its hook runs, so a hook that destroys the same tree again does not repeat it.
void World::destroy_tree(GameObject& object) {
    has_destroyed_ = true;
    object.destroyed_ = true;  // no longer active in the hierarchy
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (c.live_) {
            c.live_ = false;
            guarded(&c, "on_disable", [&] { c.on_disable(); });
        }
        c.destroyed_ = true;
        // on_destroy pairs with on_create: a component whose object was never active gets neither.
        if (c.created_) guarded(&c, "on_destroy", [&] { c.on_destroy(); });
        stop_routines_of(c);
        // The slot is emptied, not erased, because step_updates may be walking the list;
        // compact_updatable closes the gap later.
        if (c.update_slot_ != Component::kNoUpdateSlot) updatable_[c.update_slot_] = nullptr;
        c.kill();
    }
    // A hook above may already have destroyed this child on its own.
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        if (!object.children_[i]->destroyed_) destroy_tree(*object.children_[i]);
    object.kill();
}

void World::collect_garbage() {
    // A running hook may belong to an object destroyed meanwhile, so its memory must stay.
    // has_destroyed_ is left set, and a later call does the sweep.
    if (callback_depth_ > 0) return;
    if (has_destroyed_) {
        has_destroyed_ = false;
        // A destroyed object goes to the graveyard with its children still inside, so the sweep
        // descends only into living ones. The lambda takes itself as a parameter in order to
        // recurse.
        auto sweep = [this](std::vector<std::unique_ptr<GameObject>>& list, auto& self) -> void {
            for (auto& o : list)
                if (o->destroyed_)
                    graveyard_.push_back(std::move(o));
                else
                    self(o->children_, self);
            // Moving an object out leaves a null pointer behind, and those are dropped here.
            std::erase(list, nullptr);
        };
        sweep(kept_.roots_, sweep);
        sweep(active_->roots_, sweep);
        compact_updatable();
    }
    graveyard_.clear();
    // Unloaded scenes are freed whole; the sweep above does not visit them.
    unloaded_scenes_.clear();
}

void World::compact_updatable() {
    // Closes the gaps in one pass, keeping creation order.
    std::size_t kept = 0;
    for (Component* c : updatable_)
        if (c) {
            // The write position never passes the read position, so no unread entry is
            // overwritten. From A, empty, B: A keeps slot 0, B moves to slot 1 and the size
            // becomes 2.
            c->update_slot_ = kept;
            updatable_[kept++] = c;
        }
    updatable_.resize(kept);
}

// --- objects and scenes

GameObject& World::create_object(std::string name, GameObject* parent) {
    const HandleTable::Entered entered(handles_);
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    if (parent) {
        object->parent_ = parent;
        object->scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
    } else {
        object->scene_ = active_.get();
        active_->roots_.push_back(std::move(object));
    }
    return created;
}

// The whole tree moves, not just the object: keeping a child keeps its root and everything under
// it. unload_active_scene touches only active_, so what sits in kept_ stays.
void World::keep_across_loads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ != &kept_) move(*root, nullptr, kept_);
}

void World::set_parent(GameObject& object, GameObject* parent) {
    const HandleTable::Entered entered(handles_);
    if (object.parent_ == parent) return;
    if (object.destroyed_ || (parent && parent->destroyed_))
        throw Fault("a destroyed object cannot change parent: \"" + (parent ? parent->path() : object.path()) + "\"");
    // Starts at the new parent itself, so putting an object under itself is refused as well. Such
    // a loop would make every walk up the parents endless.
    for (const GameObject* above = parent; above; above = above->parent_)
        if (above == &object)
            throw Fault("\"" + object.path() + "\" cannot go under its own child \"" + parent->path() + "\"");
    // With no new parent the object becomes a root of the scene it is already in.
    move(object, parent, parent ? *parent->scene_ : *object.scene_);
    refresh(object);  // under an inactive parent it is no longer active, and the other way round
}

// Changes ownership, parent and scene, and runs no hooks. The local transform is left alone, so
// the object may end up elsewhere in the world under its new parent.
void World::move(GameObject& object, GameObject* parent, Scene& scene) {
    // The old list must be found before parent_ changes below.
    auto& from = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    const auto it = std::find_if(from.begin(), from.end(), [&](const auto& o) { return o.get() == &object; });
    std::unique_ptr<GameObject> moved = std::move(*it);
    from.erase(it);
    object.parent_ = parent;
    auto reassign = [&scene](GameObject& o, auto& self) -> void {
        o.scene_ = &scene;
        for (auto& c : o.children_) self(*c, self);
    };
    if (object.scene_ != &scene) reassign(object, reassign);
    (parent ? parent->children_ : scene.roots_).push_back(std::move(moved));
}

// Must run with building_ set, as both callers do. Field values are only noted down, because a
// reference may name an object that is built later. The notes point into the blueprint, which
// therefore has to outlive assign_fields.
std::unique_ptr<GameObject> World::build(const ObjectBlueprint& blueprint, Scene& scene, GameObject* parent,
                                         std::vector<Assignment>& assignments) {
    auto object = std::make_unique<GameObject>(*this, blueprint.name);
    object->tag_ = blueprint.tag;
    object->active_self_ = blueprint.active;
    object->transform_.position = blueprint.position;
    object->transform_.rotation = rotation_from_euler_degrees(blueprint.rotation);
    object->transform_.scale = blueprint.scale;
    object->parent_ = parent;
    object->scene_ = &scene;
    for (const ComponentBlueprint& cb : blueprint.components) {
        Component& c = object->add_component(*cb.type);
        c.enabled_ = cb.enabled;
        for (const FieldAssignment& a : cb.fields) assignments.push_back({&c, a.field, &a.value});
    }
    for (const ObjectBlueprint& child : blueprint.children)
        object->children_.push_back(build(child, scene, object.get(), assignments));
    return object;
}

// Turns a value as the file writes it into one that a field setter takes. References that lead
// nowhere give an empty handle, not an error.
Value World::resolve(const PendingValue& value, const FieldType& type, GameObject& owner, Scene& scene) {
    if (const auto* plain = std::get_if<Value>(&value)) return *plain;
    if (const auto* material = std::get_if<std::string>(&value)) {
        Material* m = material->empty() ? nullptr : assets_.material(*material);
        return Link{m ? m->handle() : Handle{}};
    }
    if (const auto* list = std::get_if<PendingList>(&value)) {
        ValueList values;
        for (const auto& element : *list) values.push_back(resolve(element, *type.element, owner, scene));
        return values;
    }
    auto find = [&](const PathRef& ref) -> GameObject* {
        if (ref.none) return nullptr;
        // A negative base_up searches from the scene. Otherwise the search starts at the owner for
        // 0, its parent for 1, its grandparent for 2, and finds nothing when that climbs past the
        // root.
        if (ref.base_up < 0) return scene.find(ref.path);
        GameObject* base = &owner;
        for (int i = 0; i < ref.base_up && base; ++i) base = base->parent_;
        return base ? base->find(ref.path) : nullptr;
    };
    if (const auto* ref = std::get_if<PathRef>(&value)) {
        GameObject* target = find(*ref);
        if (!target) return Link{};
        if (type.kind == FieldKind::Component) {
            Component* c = target->find_component(type.target_index);
            return Link{c ? c->handle() : Handle{}};
        }
        return Link{target->handle()};
    }
    const auto& binding = std::get<PendingBinding>(value);
    GameObject* target = find(binding.target);
    Component* component = target ? target->find_component(binding.type->type) : nullptr;
    // When the component is not found, the operation is still kept beside an empty handle.
    return BindingValue{component ? component->handle() : Handle{}, binding.operation};
}

void World::assign_fields(const std::vector<Assignment>& assignments, Scene& scene) {
    // Each field is set in its own guarded call, so one that fails does not keep the following
    // ones from being set.
    for (const Assignment& a : assignments)
        guarded(a.component, "set " + a.field->name,
                [&] { a.field->set(a.component, resolve(*a.value, a.field->type, *a.component->object_, scene)); });
}

GameObject& World::instantiate(const ObjectBlueprint& prefab, GameObject* parent) {
    const HandleTable::Entered entered(handles_);
    std::vector<Assignment> assignments;
    // Paths searched from the scene use the parent's scene, which is kept_ for a parent kept
    // across loads.
    Scene& scene = parent ? *parent->scene_ : *active_;
    std::unique_ptr<GameObject> object;
    {
        // Covers only the build. The object joins its parent or scene next, so that paths can
        // reach it while fields are assigned, and refresh then runs on_create and on_enable with
        // the fields filled. on_start waits for start_pending.
        const ScopedValue building(building_, true);
        object = build(prefab, scene, parent, assignments);
    }
    GameObject& built = *object;
    (parent ? parent->children_ : scene.roots_).push_back(std::move(object));
    assign_fields(assignments, scene);
    refresh(built);
    return built;
}

void World::unload_active_scene() {
    std::vector<GameObject*> roots;
    for (const auto& r : active_->roots_) roots.push_back(r.get());
    for (GameObject* r : roots)
        if (!r->destroyed_) destroy_tree(*r);
    // Set aside, not freed, because the load may have been asked for by a hook of this very scene.
    // active_ is null from here until activate_scene puts the new scene in.
    unloaded_scenes_.push_back(std::move(active_));
}

void World::activate_scene(const SceneBlueprint& blueprint) {
    // Listeners hear of the switch while the old scene's objects still exist.
    end_frame(FrameEnd::Checkpoint);
    unload_active_scene();
    // Has to follow the unload, which is what kills the old scene's components.
    timed_calls_.drop_dead();
    active_ = std::make_unique<Scene>(blueprint.name);
    std::vector<Assignment> assignments;
    {
        // A component constructor that throws leaves the new scene empty: nothing half built.
        const ScopedValue building(building_, true);
        std::vector<std::unique_ptr<GameObject>> roots;
        for (const ObjectBlueprint& root : blueprint.roots)
            roots.push_back(build(root, *active_, nullptr, assignments));
        active_->roots_ = std::move(roots);
    }
    assign_fields(assignments, *active_);
    // Every object is created and enabled in file order, then every new component starts.
    std::vector<GameObject*> roots;
    for (const auto& r : active_->roots_) roots.push_back(r.get());
    // The roots were copied because hooks may add more, and one root's hook may destroy another
    // before its turn.
    for (GameObject* r : roots)
        if (!r->destroyed_) refresh(*r);
    start_pending();
}

void World::load_scene(const std::string& name) {
    const HandleTable::Entered entered(handles_);
    activate_scene(assets_.scene(name));
    // When a hook asked for the load, its own component is dead but still in memory; it is
    // released at the end of a frame.
    if (callback_depth_ == 0) collect_garbage();
}

std::shared_ptr<AsyncLoad> World::load_scene_async(const std::string& name) {
    const SceneBlueprint& blueprint = assets_.scene(name);
    auto operation = std::make_shared<AsyncLoad>(name);
    // The blueprint is kept by address, so it has to stay in place in assets_ until the load
    // finishes.
    loads_.push_back({operation, &blueprint});
    return operation;
}

void World::advance_loads() {
    if (loads_.empty()) return;
    // Only the first load advances; later ones wait their turn.
    PendingLoad& load = loads_.front();
    load.frames += 1;
    // Real time, so a load goes on even when game time stands still.
    load.seconds += time().real_delta;
    // Summed frame lengths fall a hair short of the exact time (15 x 1/60 < 0.25).
    const double timed = load.seconds + kSummedTimeSlack >= kLoadSeconds ? 1.0 : load.seconds / kLoadSeconds;
    // The slower of time and frame count decides. With frames of 0.1 s, the second gives 0.2 /
    // 0.25 = 0.8 by time but 2 / 3 by frames, so the share is 0.67; the third reaches 1.0 on both.
    const double share = std::min({timed, load.frames / static_cast<double>(kLoadMinFrames), 1.0});
    load.operation->progress_ = AsyncLoad::kLoadedProgress * static_cast<float>(share);
    // A load that may not activate yet stays first in line at kLoadedProgress and holds back those
    // behind it.
    if (share < 1.0 || !load.operation->allow_scene_activation) return;
    // Copied and removed before activation, since hooks of the new scene may request another load
    // and make loads_ move its entries.
    const PendingLoad finished = load;
    loads_.erase(loads_.begin());
    // A component that cannot be built leaves the new scene empty; the load still ends,
    // so whoever waits for it goes on.
    guarded(nullptr, "loading scene \"" + finished.blueprint->name + "\"",
            [&] { activate_scene(*finished.blueprint); });
    // Reported only now, so whoever sees the load done finds the switch already over.
    finished.operation->progress_ = 1.0f;
    finished.operation->done_ = true;
}

}  // namespace engine
