#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"

namespace engine {

class Scene;
class World;
struct TypeInfo;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }

    // Own flag; components are enabled or disabled as the hierarchy's state changes.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The placement in the world, through every parent's position, rotation and scale.
    // Cached: worked out again only after this object's or a parent's transform changed.
    const glm::mat4& world_matrix() const { return placement().matrix; }
    glm::vec3 world_position() const { return glm::vec3(placement().matrix[3]); }
    glm::quat world_rotation() const { return placement().rotation; }
    // The scales down the chain, axis by axis (exact unless a rotated parent scales unevenly).
    glm::vec3 world_scale() const { return placement().scale; }
    // Moves on whenever the placement may have changed: this object's or a parent's
    // transform, or its parent. Cheaper to compare than the placement itself.
    std::uint64_t placement_stamp() const { return placement().stamp; }

    GameObject* parent() const { return parent_; }
    // Moves the object under another parent (nullptr: a root of its scene), keeping its
    // local transform; throws for its own descendant or a destroyed object.
    void set_parent(GameObject* parent);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Child by relative path "A/B/C"; nullptr when there is none.
    GameObject* find(std::string_view path) const;
    // "Root/Child/..." from the scene root.
    std::string path() const;
    Scene* scene() const { return scene_; }
    bool destroyed() const { return destroyed_; }
    World& world() const { return *world_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component& add_component(const TypeInfo& type);
    template <class T>
    T& add_component();
    // The first live component that a reference to `kind` may name (TypeInfo::is_a).
    Component* find_component(const std::optional<std::type_index>& kind) const;
    template <class T>
    T* get_component() const;

private:
    friend class World;
    friend class Scene;

    struct Placement {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        Transform local;                 // what it was worked out from
        std::uint64_t parent_stamp = 0;  // the parent's placement it was worked out under
        std::uint64_t stamp = 0;         // unique to each working-out; 0 for none yet
    };
    // Dirty when the local transform differs from the cached one's, or the parent's stamp
    // moved on: a Transform& held across writes cannot leave the cache stale.
    const Placement& placement() const;

    World* world_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool destroyed_ = false;
    Transform transform_;
    mutable Placement placement_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "platform/engine/type_registry.h"

template <class T>
T& engine::GameObject::add_component() {
    return static_cast<T&>(add_component(TypeRegistry::global().of<T>()));
}

template <class T>
T* engine::GameObject::get_component() const {
    static const std::optional<std::type_index> kind = kind_of<T>();
    return static_cast<T*>(find_component(kind));
}
