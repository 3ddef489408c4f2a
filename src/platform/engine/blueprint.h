#pragma once
// Scene and prefab files parsed and checked, ready to be built. Everything a
// build needs has been validated, so building a blueprint cannot fail.
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/engine/type_registry.h"
#include "platform/engine/value.h"

namespace engine {

// A reference written as a path in a file, resolved once every object exists.
struct PathRef {
    std::string path;  // empty with `none` set: the reference is empty
    bool none = false;
    int base_up = -1;  // levels up from the owning object to the path's base; -1: the scene roots
};

struct PendingBinding {
    PathRef target;
    const TypeInfo* type = nullptr;
    const OperationInfo* operation = nullptr;
};

struct PendingValue;
using PendingList = std::vector<PendingValue>;

// A field value as written in a file: a plain value, a reference, a binding, a material name or a list.
struct PendingValue : std::variant<Value, PathRef, PendingBinding, std::string, PendingList> {
    using variant::variant;
};

struct FieldAssignment {
    const FieldInfo* field = nullptr;
    PendingValue value;
};

struct ComponentBlueprint {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldAssignment> fields;

    // The plain value the file gives the field; nullptr when it gives none (or a reference).
    const Value* value_of(std::string_view field) const {
        for (const auto& a : fields)
            if (a.field && a.field->name == field) return std::get_if<Value>(&a.value);
        return nullptr;
    }
    // The list the file gives the field; nullptr when it gives none.
    const PendingList* list_of(std::string_view field) const {
        for (const auto& a : fields)
            if (a.field && a.field->name == field) return std::get_if<PendingList>(&a.value);
        return nullptr;
    }
};

struct ObjectBlueprint {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 scale{1.0f};
    std::vector<ComponentBlueprint> components;
    std::vector<ObjectBlueprint> children;
    // Its prefab was refused: what it holds is unknown, so nothing is reported about it twice.
    bool refused = false;

    // Whether one of its own components is a T, or derives from one (TypeInfo::is_a).
    template <class T>
    bool has_component() const {
        for (const auto& c : components)
            if (c.type && c.type->is_a(std::type_index(typeid(T)))) return true;
        return false;
    }
};

struct SceneBlueprint {
    std::string name;
    std::string file;
    std::vector<ObjectBlueprint> roots;
};

}  // namespace engine
