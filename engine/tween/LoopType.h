#pragma once
// How a looping value animation begins its next pass.
#include <cstdint>

namespace engine {

enum class LoopType : uint8_t {
    Restart,  // every pass runs from the start value to the end value
    Yoyo,     // passes alternate: start to end, then end back to start
};

}  // namespace engine
