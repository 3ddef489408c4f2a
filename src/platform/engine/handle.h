#pragma once
// Weak handles: an index plus a generation, so a stale handle is detected,
// never followed. One table serves every object and component of the process.
#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 = names nothing

    bool empty() const { return generation == 0; }
    bool operator==(const Handle&) const = default;
};

class HandleTable {
public:
    static HandleTable& global();

    Handle add(Object* object);
    void remove(Handle handle);
    Object* find(Handle handle) const {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

// Anything a handle can name: game objects, components, materials.
class Object {
public:
    Object() : handle_(HandleTable::global().add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::global().remove(handle_); }

    Handle handle() const { return handle_; }
    bool alive() const { return alive_; }

protected:
    // Marks the object dead for every handle at once, before its memory goes.
    void kill() {
        if (!alive_) return;
        alive_ = false;
        HandleTable::global().remove(handle_);
    }

private:
    Handle handle_;
    bool alive_ = true;
};

}  // namespace engine
