#pragma once
#include <cstdint>

namespace uikit {

// The side of its target on which a popup's body stands.
enum class UIPopupDirection : std::int32_t {
    Top = 0,
    Bot = 1,
    Left = 2,
    Right = 3,
};

}  // namespace uikit
