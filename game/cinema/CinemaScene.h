#pragma once
// Data of one cinema screen variant.
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class CinemaScene : public engine::Component {
public:
    // Tip ceiling of the screen: a car that watched a film here tips from TipCount / 2 up to,
    // not including, TipCount.
    std::int32_t TipCount = 0;
};

}  // namespace game
