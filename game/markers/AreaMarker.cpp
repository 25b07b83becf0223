#include "game/markers/AreaMarker.h"

#include "engine/random/Random.h"

namespace game {

namespace {

float DrawAcross(float size) {
    const float half = glm::abs(size) * 0.5f;
    return engine::Random::Range(-half, half);
}

}  // namespace

engine::Vec3 AreaMarker::GetRandomLocalPosition() const {
    // Separate statements: the order of the draws is part of a seeded run, and the order in
    // which constructor arguments are evaluated is not defined.
    const float x = DrawAcross(Size.x);
    const float y = DrawAcross(Size.y);
    const float z = DrawAcross(Size.z);
    return {x, y, z};
}

}  // namespace game
