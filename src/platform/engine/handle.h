#pragma once
// Weak handles: an index plus a generation, so a stale handle is detected, never
// followed. Each world has a table of its own, and a handle resolves only through its
// world's table while that world's code runs: a handle left over from another game
// resolves to nothing. Generations are drawn from one count for every table, so no two
// tables ever give out the same handle. Assets that belong to no world (materials) are in
// the shared table and resolve everywhere.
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
    // The table of the world whose code runs now: the one a World entered last (see Entered),
    // else the one made last, else the shared one. New objects join it; handles resolve in it.
    static HandleTable& global();
    // The table of what belongs to no world.
    static HandleTable& shared();

    // A new table becomes the current one until it goes, as a new world's code runs next.
    HandleTable();
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    Handle add(Object* object);
    void remove(Handle handle);
    // What the handle names, seen from this table (the shared one included): nothing for
    // another world's handle.
    Object* find(Handle handle) const {
        if (Object* own = find_here(handle)) return own;
        return this == &shared() ? nullptr : shared().find_here(handle);
    }

    // Makes a table the current one for a scope: a world's entry points use it.
    class Entered {
    public:
        explicit Entered(HandleTable& table);
        ~Entered();
        Entered(const Entered&) = delete;
        Entered& operator=(const Entered&) = delete;

    private:
        HandleTable* before_;
    };

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    struct Shared {};
    explicit HandleTable(Shared) {}
    Object* find_here(Handle handle) const {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.object && slot.generation == handle.generation ? slot.object : nullptr;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

// Anything a handle can name: game objects, components, materials.
class Object {
public:
    // In the current table: the world that is making it.
    Object() : Object(HandleTable::global()) {}
    explicit Object(HandleTable& table) : table_(&table), handle_(table.add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { table_->remove(handle_); }

    Handle handle() const { return handle_; }
    bool alive() const { return alive_; }

protected:
    // Marks the object dead for every handle at once, before its memory goes.
    void kill() {
        if (!alive_) return;
        alive_ = false;
        table_->remove(handle_);
    }

private:
    HandleTable* table_;  // outlives the object: a world's table goes after its objects
    Handle handle_;
    bool alive_ = true;
};

}  // namespace engine
