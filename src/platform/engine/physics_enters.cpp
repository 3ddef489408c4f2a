// Triggers entered and solids touching: found after each step, dispatched in the frame.
#include <algorithm>

#include "platform/engine/box_overlap.h"
#include "platform/engine/physics_bullet.h"
#include "platform/engine/world.h"

namespace engine {

namespace {

// Bullet keeps contact points a little before two shapes meet and gives overlapping ones a
// negative distance, so both penetration and a gap under a centimetre count.
constexpr float kTouching = 0.01f;  // metres of gap still counted as a touch between solids

}  // namespace

// Only handles are kept, so either object may be destroyed before the dispatch, which then skips
// the pair. The touching list is not consulted.
void Physics::queue_trigger_enter(BoxCollider& trigger, GameObject& other) {
    enters_.emplace_back(trigger.handle(), other.handle());
}

void Physics::dispatch_enters(World& world) {
    if (enters_.empty()) return;
    dispatching_.clear();
    // Handlers may queue further enters while this loop runs. Those land in the emptied list and
    // wait for the next dispatch, so the list being walked never grows, and both vectors keep
    // their memory.
    dispatching_.swap(enters_);
    for (const auto& [trigger_handle, other_handle] : dispatching_) {
        auto* trigger = live<BoxCollider>(trigger_handle);
        auto* other = live<GameObject>(other_handle);
        if (!trigger || !other) continue;
        if (enter_watch_) enter_watch_(*trigger, *other);
        dispatch_enter(world, *trigger, *other);
    }
    dispatching_.clear();
}

// Fills the sorted list of (trigger, dynamic body's collider) pairs that overlap now;
// collect_contacts_and_enters compares it with the previous step's. Kinematic bodies are passed
// over, so they enter nothing. With no triggers the list is left empty.
void Physics::find_trigger_overlaps() {
    overlaps_.clear();
    if (impl_->triggers.empty()) return;
    if (impl_->trigger_grid_stale) {
        impl_->trigger_grid.rebuild(impl_->triggers, bounds_of);
        impl_->trigger_grid_stale = false;
    }
    for (const auto& b : impl_->moving) {
        if (b->kind != BodyKind::Dynamic) continue;
        const btTransform& pose = b->bullet->getWorldTransform();
        const btVector3 half = b->shape.getHalfExtentsWithMargin();
        btVector3 min, max;
        b->shape.getAabb(pose, min, max);
        // The grid only proposes candidates: the bounds test turns most away cheaply, and the
        // oriented box test decides.
        impl_->trigger_grid.visit(min, max, [&](const PhysicsBody* t) {
            if (bounds_meet(t->bounds_min, t->bounds_max, min, max) &&
                boxes_overlap(t->pose, t->shape.getHalfExtentsWithMargin(), pose, half))
                overlaps_.emplace_back(handle_key(t->collider), handle_key(b->collider));
        });
    }
    // The order is what lets the next step search this list by halves; dropping duplicates keeps
    // one overlap from raising two enters.
    std::sort(overlaps_.begin(), overlaps_.end());
    overlaps_.erase(std::unique(overlaps_.begin(), overlaps_.end()), overlaps_.end());
}

void Physics::collect_contacts_and_enters() {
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
        // The nearest point decides for the pair: gaps of 0.03 and 0.004 make a contact, 0.03 and
        // 0.02 do not.
        for (int p = 1; p < points; ++p) closest = std::min(closest, m->getContactPoint(p).getDistance());
        if (closest < kTouching) contacts_.push_back({a->object, b->object});
    }
    // A pair is an enter only if the previous step lacked it. With (T, A) touching before and (T,
    // A), (T, B) now, only (T, B) is raised; a body that leaves and comes back raises another.
    for (const auto& pair : overlaps_) {
        if (std::binary_search(touching_.begin(), touching_.end(), pair)) continue;
        const auto* other = live<BoxCollider>(handle_of_key(pair.second));
        if (other) enters_.emplace_back(handle_of_key(pair.first), other->game_object().handle());
    }
    // Must follow the loop above, which still needs the previous step's pairs.
    touching_.swap(overlaps_);
}

void Physics::dispatch_enter(World& world, BoxCollider& trigger, GameObject& other) {
    const Handle other_handle = other.handle();
    GameObject& owner = trigger.game_object();
    // Components that a handler adds are not called for this enter, as the count is taken first;
    // the second bound covers a list that shrinks meanwhile.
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
