#pragma once
// Each component type describes itself once: name, factory, fields and
// operations by name. The scene loader, timed calls, buttons and the
// scenario runner all go through this description.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/value.h"

namespace engine {

class Component;
class GameObject;

enum class FieldKind { Bool, Int, Float, String, Vec3, Color, Object, Component, Material, Binding, List };
enum class ArgKind { None, Bool, Int, Float, String };

std::string_view to_string(FieldKind kind);
std::string_view to_string(ArgKind kind);

// What a reference to T asks for: T, or any component for Ref<Component>.
template <class T>
std::optional<std::type_index> kind_of() {
    if constexpr (std::is_same_v<T, Component>)
        return std::nullopt;
    else
        return std::type_index(typeid(T));
}

struct FieldType {
    FieldKind kind = FieldKind::Int;
    std::string target_type;                      // Component: the referenced type's name
    std::optional<std::type_index> target_index;  // Component: its type; empty for any component
    ArgKind binding_arg = ArgKind::None;          // Binding: what the bound operation takes
    std::shared_ptr<const FieldType> element;     // List: the element type

    static FieldType of(FieldKind kind) {
        FieldType t;
        t.kind = kind;
        return t;
    }
};

struct FieldInfo {
    std::string name;
    FieldType type;
    bool class_wide = false;
    std::function<Value(const Component*)> get;
    std::function<void(Component*, const Value&)> set;
    std::function<void()> reset;  // class-wide fields: back to the value the program started with
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Value&)> call;
};

struct ObjectBlueprint;
struct ComponentBlueprint;

// What a type's own check finds wrong with a component as a file writes it: where, below
// the component ("/fields/mass"; empty for the component itself), and what.
struct BlueprintProblem {
    std::string where;
    std::string message;
};
// Sees the component and the object that carries it, children included, once the file is read.
using BlueprintCheck = std::function<void(const ObjectBlueprint& object, const ComponentBlueprint& component,
                                          std::vector<BlueprintProblem>& problems)>;
// The object a reference field of the component names, once every object of the file is read;
// nullptr when it names none (or one whose prefab was refused).
using ReferenceLookup = std::function<const ObjectBlueprint*(std::string_view field)>;
// Sees the component together with the objects its references name.
using ReferenceCheck = std::function<void(const ComponentBlueprint& component, const ReferenceLookup& lookup,
                                          std::vector<BlueprintProblem>& problems)>;

struct TypeInfo {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    bool has_update = false;           // overrides on_update, so the frame must call it
    BlueprintCheck check = {};         // refuses what the fields' own kinds cannot (a mass of 0, say)
    ReferenceCheck check_across = {};  // refuses what only the referenced objects tell (a route off its roads)
    // The base classes it declared (TypeBuilder::base), whose references may name it.
    std::vector<std::type_index> bases = {};

    // Whether a reference to `kind` may name a component of this type: the type itself, a
    // declared base, or any type when `kind` is empty. The loader and the runtime both ask this.
    bool is_a(const std::optional<std::type_index>& kind) const {
        if (!kind || *kind == type) return true;
        for (const std::type_index& base : bases)
            if (base == *kind) return true;
        return false;
    }
    const FieldInfo* field(std::string_view field_name) const;
    const OperationInfo* operation(std::string_view operation_name) const;
};

class TypeRegistry {
public:
    static TypeRegistry& global();

    // Registers T under name via T::describe(TypeBuilder<T>&); registering again is a no-op.
    // Defined in type_builder.h.
    template <class T>
    const TypeInfo& add(std::string name);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo& of() const {
        return require(typeid(T));
    }
    const TypeInfo& require(std::type_index type) const;

    // Puts every class-wide field (instance slots, counters) back to its starting value,
    // so a new game in the same process starts fresh.
    void reset_class_fields() const;

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> by_name_;
    std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

}  // namespace engine
