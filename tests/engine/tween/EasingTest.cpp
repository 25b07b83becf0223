/*
 * Checks the easing curves against a table of reference values. Both tests walk the same table:
 * the first compares the ends exactly and three points between them within a tolerance, the second
 * samples each curve densely to see how far it leaves the range 0 to 1. A new curve needs just a
 * row in the table to go through both.
 */
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

// The name is more than a label for failures: the range test picks its expectations by it, so the
// spelling in a row matters.
struct Curve {
    Ease ease;
    const char* name;
    float at25;  // expected value at t = 0.25
    float at50;
    float at75;
};

// Reference values computed from Penner's equations (overshoot 1.70158; 1.70158 * 1.525 for
// InOutBack).
const Curve kCurves[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f, 0.75f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f, 0.8535534f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f, 0.9375f},
    {Ease::InQuart, "InQuart", 0.00390625f, 0.0625f, 0.31640625f},
    {Ease::OutQuart, "OutQuart", 0.68359375f, 0.9375f, 0.99609375f},
    {Ease::InOutQuart, "InOutQuart", 0.03125f, 0.5f, 0.96875f},
    {Ease::InBack, "InBack", -0.0641365f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f, 1.0641365f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f, 1.0996818f},
};

TEST(Easing, CurvesMatchTheirEquationsAndLandExactlyOnTheEnds) {
    for (const Curve& curve : kCurves) {
        SCOPED_TRACE(curve.name);
        // Compared without tolerance, because TweenTest expects finished animations to equal their
        // end value exactly.
        EXPECT_EQ(Easing::Evaluate(curve.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(curve.ease, 1.0f), 1.0f);
        // Progress outside [0, 1] is held at the ends.
        EXPECT_EQ(Easing::Evaluate(curve.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(curve.ease, 1.5f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(curve.ease, 0.25f), curve.at25, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(curve.ease, 0.5f), curve.at50, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(curve.ease, 0.75f), curve.at75, 1e-5f);
    }
}

// The Back curves are the ones that leave [0, 1]: what the pop-ins and shrink-aways rely on.
TEST(Easing, BackCurvesOvershootAndTheOthersStayInRange) {
    for (const Curve& curve : kCurves) {
        SCOPED_TRACE(curve.name);
        // Seeded with the normal range, so they move only when a sample leaves it; equality with 0
        // and 1 below therefore means that nothing went outside.
        float low = 0.0f;
        float high = 1.0f;
        for (int i = 0; i <= 1000; ++i) {
            const float value = Easing::Evaluate(curve.ease, static_cast<float>(i) / 1000.0f);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        const std::string name = curve.name;
        const bool back = name.find("Back") != std::string::npos;
        const bool overshootsAtEnd = name == "OutBack" || name == "InOutBack";
        const bool windsUpAtStart = name == "InBack" || name == "InOutBack";
        // Comparing two bools checks both directions: OutBack and InOutBack must pass 1.05 and the
        // other curves must not. OutBack already reaches 1.0877 halfway.
        EXPECT_EQ(high > 1.05f, overshootsAtEnd) << "highest value " << high;
        EXPECT_EQ(low < -0.05f, windsUpAtStart) << "lowest value " << low;
        if (!back) {
            EXPECT_EQ(high, 1.0f);
            EXPECT_EQ(low, 0.0f);
        }
    }
}

}  // namespace
}  // namespace engine
