#pragma once
// The type-select entry of cinema areas.
#include "game/unlock/TypeSelectDisplayBase.h"

namespace game {

class CinemaTypeSelectDisplay final : public TypeSelectDisplayBase {};

}  // namespace game
