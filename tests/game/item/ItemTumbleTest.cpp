#include "game/item/ItemTumble.h"

#include <cstdint>

#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/random/Random.h"

namespace game {
namespace {

// The turn is the Euler rotation of three whole-degree draws taken x, y, z, and it takes exactly
// those three draws: what the generator gives next is what it would have given anyway.
TEST(ItemTumbleTest, DrawsWholeDegreesXThenYThenZAndNothingMore) {
    for (std::uint64_t seed : {0ull, 1ull, 42ull, 90210ull}) {
        SCOPED_TRACE(seed);
        engine::Random::Seed(seed);
        const int x = engine::Random::Range(0, ItemTumble::kSteps);
        const int y = engine::Random::Range(0, ItemTumble::kSteps);
        const int z = engine::Random::Range(0, ItemTumble::kSteps);
        const float next = engine::Random::Value();
        const engine::Quat expected = engine::Math::Euler(
            static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));

        engine::Random::Seed(seed);
        const engine::Quat turn = ItemTumble::Random();
        EXPECT_EQ(turn, expected);
        EXPECT_EQ(engine::Random::Value(), next);
    }
}

}  // namespace
}  // namespace game
