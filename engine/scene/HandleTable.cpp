/*
 * Hands out slots, the last freed first, and ends an id's validity by changing its slot's
 * generation.
 */
#include "engine/scene/HandleTable.h"

namespace engine {

HandleId HandleTable::Acquire(void* target) {
    ++changes_;
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].target = target;
    return HandleId{index, slots_[index].generation};
}

void HandleTable::Release(HandleId id) {
    // A released id no longer resolves, so a second release cannot list the slot as free twice.
    if (Resolve(id) == nullptr) return;
    ++changes_;
    Slot& slot = slots_[id.index];
    slot.target = nullptr;
    // Wraps past 0, which marks a null id.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    free_.push_back(id.index);
}

}  // namespace engine
