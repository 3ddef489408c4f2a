/*
 * Answers questions about an object's place in the hierarchy: whether it is active, where it
 * stands in the world, its path, and which child or component matches. The answers come from
 * walking parent pointers and child lists, while changes that concern other objects go through the
 * World. World placement is cached in each object and checked by stamps when asked for, so moving
 * a parent needs no message to its descendants. Lookups pass over destroyed objects and dead
 * components that are still in the lists.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/bits.h"
#include "platform/engine/scene.h"
#include "platform/engine/type_registry.h"
#include "platform/engine/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_self_) return false;
    return !destroyed_;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active || destroyed_) return;
    active_self_ = active;
    // The flag is already set here, so the world sees the new state when it looks at the
    // hierarchy.
    world_->refresh(*this);
}

const GameObject::Placement& GameObject::placement() const {
    static std::uint64_t last_stamp = 0;
    // Brings the parents up to date first, up to the root. If a parent had stamp 5 and then moved,
    // it gets a new one here, say 9; a child cached under 5 sees the difference and is worked out
    // again. One counter serves all objects, so a new parent cannot be mistaken for the old one.
    const Placement* above = parent_ ? &parent_->placement() : nullptr;
    const std::uint64_t parent_stamp = above ? above->stamp : 0;
    Placement& p = placement_;
    // Bit for bit: cheaper than float by float, and the same bits give the same placement.
    if (p.stamp != 0 && (differing_bits(p.parent_stamp, parent_stamp) | differing_bits(p.local, transform_)) == 0)
        return p;
    p.local = transform_;
    p.parent_stamp = parent_stamp;
    p.stamp = ++last_stamp;
    // The parent's matrix stands on the left: a point goes through the local transform first, then
    // the parent's.
    p.matrix = above ? above->matrix * transform_.matrix() : transform_.matrix();
    p.rotation = above ? above->rotation * transform_.rotation : transform_.rotation;
    p.scale = above ? above->scale * transform_.scale : transform_.scale;
    return p;
}

void GameObject::set_parent(GameObject* parent) { world_->set_parent(*this, parent); }

// An empty path gives the object itself, and empty parts are skipped, so "A//B/" finds what "A/B"
// finds. Among children of the same name the first live one is taken, with no return to a later
// one if the rest of the path fails.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* here = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : here->children_)
            if (!child->destroyed_ && child->name_ == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        here = next;
    }
    return const_cast<GameObject*>(here);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

Component* GameObject::find_component(const std::optional<std::type_index>& kind) const {
    for (const auto& c : components_)
        if (c->alive() && c->type().is_a(kind)) return c.get();
    return nullptr;
}

Component& GameObject::add_component(const TypeInfo& type) {
    const HandleTable::Entered entered(world_->handles_);  // the component joins its object's world
    std::unique_ptr<Component> component = type.create();
    component->type_ = &type;
    Component& added = *component;
    // The list owns the component before the world attaches it. The reference stays good when the
    // list grows, since only the pointers move.
    components_.push_back(std::move(component));
    world_->attach(added, *this);
    return added;
}

// The first part must name a root: "Car" gives that root, and "Car/Door" looks for "Door" below
// it.
GameObject* Scene::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view root_name = path.substr(0, slash);
    for (const auto& root : roots_)
        if (!root->destroyed_ && root->name() == root_name)
            return slash == std::string_view::npos ? root.get() : root->find(path.substr(slash + 1));
    return nullptr;
}

}  // namespace engine
