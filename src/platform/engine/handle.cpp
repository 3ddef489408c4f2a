#include "platform/engine/handle.h"

namespace engine {

HandleTable& HandleTable::global() {
    static HandleTable table;
    return table;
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
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void HandleTable::remove(Handle handle) {
    if (handle.index >= slots_.size() || slots_[handle.index].generation != handle.generation) return;
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    // Generation 0 is reserved for "names nothing".
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(handle.index);
}

}  // namespace engine
