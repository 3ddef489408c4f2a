#pragma once
// REFs name things in the running game: `Class`, `Class#N`, then `.field`,
// `[i]` and `:Type` steps. They are checked against the type registry when
// the script is read, and resolved against the live world when they run.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/type_registry.h"
#include "platform/engine/value.h"
#include "platform/vehiclekit/vehicle_kit.h"

namespace engine {
class Component;
class GameObject;
class Material;
class World;
}  // namespace engine

namespace scenario {

struct RefStep {
    enum class Kind { Field, Index, Component } kind;
    std::string name;                        // Field and Component
    int index = 0;                           // Index
    const engine::TypeInfo* type = nullptr;  // Component
};

struct RefPath {
    std::string text;
    const engine::TypeInfo* head = nullptr;              // a component class, or
    const vehiclekit::VehicleKit::Field* kit = nullptr;  // `VehicleKit.FIELD`
    std::optional<int> head_index;                       // Class#N
    std::vector<RefStep> steps;
};

// Throws ScriptError naming what is unknown.
RefPath parse_ref(const std::string& text);
// `Class` or `Class#N` only, for call targets.
RefPath parse_target(const std::string& text);

// What a REF names at the moment it is resolved.
struct Resolved {
    enum class Kind { Component, Object, Material, Value, Empty } kind = Kind::Empty;
    engine::Component* component = nullptr;
    engine::GameObject* object = nullptr;  // also the object of a component
    engine::Material* material = nullptr;
    engine::Value value;
    engine::FieldType type;  // for Value
};

// Throws Failure when something along the way names nothing.
Resolved resolve(const RefPath& ref, engine::World& world);

// The component a head names: its slot when alive, else the first live one in scene order.
engine::Component* find_component(engine::World& world, const engine::TypeInfo& type, std::optional<int> index);

}  // namespace scenario
