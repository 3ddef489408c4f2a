#pragma once
// What a component is, asked one way everywhere: through the registry's TypeInfo::is_a, so
// a type that declares a base (TypeBuilder::base) answers for it, as references and
// get_component find it.
#include <string>

#include "platform/engine/errors.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_name.h"

namespace engine {

// The component as a T, or nullptr when it is not one.
template <class T>
T* as(Component* component) {
    return component && component->type().is_a(kind_of<T>()) ? static_cast<T*>(component) : nullptr;
}
template <class T>
const T* as(const Component* component) {
    return component && component->type().is_a(kind_of<T>()) ? static_cast<const T*>(component) : nullptr;
}

// The component of a type on an object, for code that cannot go on without it: a missing
// one is a MissingReference the failure boundary reports.
template <class T>
T& component_of(const GameObject& object) {
    T* found = object.get_component<T>();
    if (!found) throw MissingReference(object.path() + " has no " + type_name_of<T>());
    return *found;
}

}  // namespace engine
