#pragma once
// The component of a type on an object, for code that cannot go on without it:
// a missing one is a MissingReference the failure boundary reports.
#include <string>

#include "platform/engine/errors.h"
#include "platform/engine/game_object.h"
#include "platform/engine/type_name.h"

namespace engine {

template <class T>
T& component_of(const GameObject& object) {
    T* found = object.get_component<T>();
    if (!found) throw MissingReference(object.path() + " has no " + type_name_of<T>());
    return *found;
}

}  // namespace engine
