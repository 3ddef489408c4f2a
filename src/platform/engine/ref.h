#pragma once
// Ref<T>: a weak reference to an object, component or material. Reading an
// empty or destroyed one throws MissingReference instead of dangling.
// Slot<T> is the class-wide "last one created/started/enabled" reference.
#include "platform/engine/errors.h"
#include "platform/engine/handle.h"
#include "platform/engine/type_name.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : handle_(target ? target->handle() : Handle{}) {}
    Ref(T& target) : handle_(target.handle()) {}

    // nullptr when empty or destroyed.
    T* get() const noexcept {
        // The handle was taken from a T, and handles never change owner.
        return static_cast<T*>(HandleTable::global().find(handle_));
    }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }
    explicit operator bool() const noexcept { return get() != nullptr; }

    void reset() { handle_ = {}; }
    Handle handle() const { return handle_; }
    bool operator==(const Ref& other) const { return handle_ == other.handle_; }

private:
    T& checked() const {
        T* target = get();
        if (!target)
            throw MissingReference(std::string(handle_.empty() ? "empty reference to " : "destroyed ") +
                                   type_name_of<T>());
        return *target;
    }

    Handle handle_;
};

template <class T>
using Slot = Ref<T>;

}  // namespace engine
