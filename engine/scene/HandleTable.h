#pragma once
// Slots for objects that can die while others still point at them. A slot
// holds the object and a generation that changes when it is freed, so a
// Handle made earlier can tell that its target is gone.
#include <cstdint>
#include <vector>

namespace engine {

struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = null
    explicit operator bool() const { return generation != 0; }
    bool operator==(const HandleId&) const = default;
};

class HandleTable {
public:
    static HandleId Acquire(void* target);
    static void Release(HandleId id);
    // The target of a live id, else nullptr.
    static void* Resolve(HandleId id) {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    // Goes up each time a slot is taken or freed: while it reads the same, no scene object or
    // component was made or freed, so a list of them found earlier is still whole and alive.
    static uint64_t Changes() { return changes_; }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
    };
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> free_;
    static inline uint64_t changes_ = 0;
};

}  // namespace engine
