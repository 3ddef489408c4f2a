#pragma once
// Field values as the scene loader and the scenario runner see them.
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/handle.h"

namespace engine {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
};

struct OperationInfo;

// A handle to an object, component or material; the field's type says which.
struct Link {
    Handle handle;
};

// A button click or slider change bound to an operation of a component.
struct BindingValue {
    Handle target;
    const OperationInfo* operation = nullptr;
};

struct Value;
using ValueList = std::vector<Value>;

struct Value : std::variant<std::monostate, bool, std::int32_t, float, std::string, glm::vec3, Color, Link,
                            BindingValue, ValueList> {
    using variant::variant;
};

}  // namespace engine
