#pragma once
#include <cstdint>

namespace uikit {

// Where a panel is in its show-and-hide cycle.
enum class UIPanelState : std::int32_t {
    Opening = 0,  // open clip asked for or playing
    Opened = 1,   // fully shown, animator idle
    Closing = 2,  // close clip asked for or playing
    Closed = 3,   // hidden; also the state right after creation
};

}  // namespace uikit
