#include "game/item/ItemTumble.h"

#include "engine/math/Math.h"
#include "engine/random/Random.h"

namespace game {

engine::Quat ItemTumble::Random() {
    // Separate statements: the order of arguments in one call is unspecified.
    const int x = engine::Random::Range(0, kSteps);
    const int y = engine::Random::Range(0, kSteps);
    const int z = engine::Random::Range(0, kSteps);
    return engine::Math::Euler(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

}  // namespace game
