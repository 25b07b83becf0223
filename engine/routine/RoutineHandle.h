#pragma once
#include <cstdint>

namespace engine {

// Names a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = no routine
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
