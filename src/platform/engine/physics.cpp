#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

namespace {

std::uint64_t key(Handle h) { return (static_cast<std::uint64_t>(h.index) << 32) | h.generation; }

struct Box {
    glm::vec3 low, high;
};

Box box_of(const BoxCollider& c) {
    const GameObject& o = c.game_object();
    const glm::vec3 centre = o.world_position() + o.world_rotation() * c.center;
    const glm::vec3 half = glm::abs(c.size * o.transform().scale) * 0.5f;
    return {centre - half, centre + half};
}

bool overlap(const Box& a, const Box& b) {
    return a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y && b.low.y <= a.high.y &&
           a.low.z <= b.high.z && b.low.z <= a.high.z;
}

}  // namespace

void BoxCollider::on_enable() { world().physics().add(*this); }
void BoxCollider::on_disable() { world().physics().remove(*this); }

void Physics::remove(BoxCollider& collider) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider.handle()), colliders_.end());
    // Either side: a body switched off inside a trigger enters it again when switched back on.
    std::erase_if(touching_,
                  [k = key(collider.handle())](const auto& pair) { return pair.first == k || pair.second == k; });
}

void Physics::queue_trigger_enter(BoxCollider& trigger, GameObject& other) {
    enters_.emplace_back(trigger.handle(), other.handle());
}

void Physics::step(float seconds) {
    if (colliders_.empty()) return;
    triggers_.clear();
    bodies_.clear();
    for (Handle h : colliders_) {
        auto* c = static_cast<BoxCollider*>(HandleTable::global().find(h));
        if (!c || !c->is_active_and_enabled()) continue;
        if (c->isTrigger)
            triggers_.push_back(c);
        else if (auto* body = c->game_object().get_component<Rigidbody>(); body && body->is_active_and_enabled())
            bodies_.push_back(c);
    }
    for (BoxCollider* b : bodies_) {
        auto* body = b->game_object().get_component<Rigidbody>();
        if (!body->isKinematic) b->game_object().transform().position += body->velocity * seconds;
    }
    for (BoxCollider* t : triggers_) {
        const Box tb = box_of(*t);
        for (BoxCollider* b : bodies_) {
            const auto pair = std::make_pair(key(t->handle()), key(b->handle()));
            if (overlap(tb, box_of(*b))) {
                if (touching_.insert(pair).second) enters_.emplace_back(t->handle(), b->game_object().handle());
            } else {
                touching_.erase(pair);
            }
        }
    }
}

void Physics::dispatch_enters(World& world) {
    if (enters_.empty()) return;
    std::vector<std::pair<Handle, Handle>> now;
    now.swap(enters_);
    for (const auto& [trigger_handle, other_handle] : now) {
        auto* trigger = static_cast<BoxCollider*>(HandleTable::global().find(trigger_handle));
        auto* other = static_cast<GameObject*>(HandleTable::global().find(other_handle));
        if (trigger && other) dispatch_enter(world, *trigger, *other);
    }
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
