#include "platform/engine/handle.h"

#include <algorithm>

namespace engine {

namespace {

// One thread runs the game; these say which table its code is in.
std::vector<HandleTable*>& live_tables() {
    static std::vector<HandleTable*> tables;
    return tables;
}
HandleTable* current_table = nullptr;

// Never 0, which names nothing.
std::uint32_t next_generation() {
    static std::uint32_t last = 0;
    if (++last == 0) ++last;
    return last;
}

}  // namespace

HandleTable& HandleTable::shared() {
    static HandleTable table{Shared{}};
    return table;
}

HandleTable& HandleTable::global() { return current_table ? *current_table : shared(); }

HandleTable::HandleTable() {
    live_tables().push_back(this);
    current_table = this;
}

HandleTable::~HandleTable() {
    std::erase(live_tables(), this);
    if (current_table == this) current_table = live_tables().empty() ? nullptr : live_tables().back();
}

HandleTable::Entered::Entered(HandleTable& table) : before_(current_table) { current_table = &table; }

HandleTable::Entered::~Entered() {
    // The table in use before may have gone meanwhile (a world made and dropped inside).
    const auto& live = live_tables();
    const bool before_lives = !before_ || std::find(live.begin(), live.end(), before_) != live.end();
    current_table = before_lives ? before_ : live.empty() ? nullptr : live.back();
}

Handle HandleTable::add(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index] = {object, next_generation()};
    return {index, slots_[index].generation};
}

void HandleTable::remove(Handle handle) {
    if (handle.index >= slots_.size() || slots_[handle.index].generation != handle.generation) return;
    slots_[handle.index] = {};
    free_.push_back(handle.index);
}

}  // namespace engine
