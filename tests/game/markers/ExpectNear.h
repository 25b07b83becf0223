/*
 * Compares two vectors one axis at a time within an absolute tolerance, so a failure names the
 * component that is off.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/math/Types.h"

namespace game::testing {

inline void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace game::testing
