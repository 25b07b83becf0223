/*
 * Pins down the conventions of the math layer: angles in degrees, +z forward, +x right, +y up, and
 * Euler turns applied z, then x, then y. Most tests walk a table of cases and compare through the
 * helpers at the top, which judge rotations by the angle between them rather than by their
 * components. Expected values come from hand-worked cases or from a second route to the same
 * result. Many cases sit at the edges, such as zero vectors, opposite directions, steps past the
 * target and values where float rounding shows.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kDirTolerance = 1e-5f;
constexpr float kAngleTolerance = 1e-3f;  // degrees

void ExpectVecNear(Vec3 actual, Vec3 expected, float tolerance = kDirTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quaternion and its negative are the same rotation, so components cannot be compared directly;
// the angle between the two is 0 for such a pair. The length is checked apart, as a small angle
// alone does not prove a unit quaternion.
void ExpectSameRotation(Quat actual, Quat expected, float toleranceDegrees = kAngleTolerance) {
    EXPECT_NEAR(Math::Angle(actual, expected), 0.0f, toleranceDegrees)
        << "actual (" << actual.w << ", " << actual.x << ", " << actual.y << ", " << actual.z
        << ")";
    EXPECT_NEAR(glm::length(actual), 1.0f, 1e-5f);
}

// Difference of two angles in degrees, folded into [0, 180].
float AngleDistance(float a, float b) {
    // For 359.5 and 0.5 the difference is 359, which folds to 1. Without the fold, two angles on
    // either side of 0 would look far apart.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// A spread of rotations covering every octant of Euler space, with no randomness.
std::vector<Quat> SampleRotations() {
    std::vector<Quat> rotations;
    // The uneven steps give 10 x, 9 y and 7 z angles, 630 rotations in all. They include x = 89,
    // close to the pole where y and z begin to merge.
    for (float x = -170.0f; x <= 180.0f; x += 37.0f) {
        for (float y = -175.0f; y <= 180.0f; y += 41.0f) {
            for (float z = -160.0f; z <= 180.0f; z += 53.0f) {
                rotations.push_back(Math::Euler(x, y, z));
            }
        }
    }
    return rotations;
}

struct RotateCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

TEST(MathEuler, AppliesZThenXThenY) {
    // In the last three cases one turn moves the vector into the path of the next. For {90, 0,
    // 90}, the z turn takes right to up, and the x turn then takes up to forward.
    const RotateCase cases[] = {
        {{0, 90, 0}, kWorldForward, kWorldRight},    // turning right about up
        {{0, -90, 0}, kWorldForward, -kWorldRight},  // turning left
        {{90, 0, 0}, kWorldForward, -kWorldUp},      // positive x tilts forward down
        {{0, 0, 90}, kWorldRight, kWorldUp},         // positive z rolls right to up
        {{0, 180, 0}, kWorldRight, -kWorldRight},    // half turn
        // Pairs whose result depends on the order of the three turns.
        {{90, 90, 0}, kWorldRight, -kWorldForward},  // x then y (y then x gives +z)
        {{0, 90, 90}, kWorldRight, kWorldUp},        // z then y (y then z gives -z)
        {{90, 0, 90}, kWorldRight, kWorldForward},   // z then x (x then z gives +y)
    };
    for (const RotateCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        ExpectVecNear(Math::Euler(c.euler) * c.input, c.expected);
    }
}

TEST(MathEuler, EqualsComposedAxisTurns) {
    const Vec3 angles[] = {{10, 20, 30}, {-75, 140, 5}, {200, -33, 310}};
    for (const Vec3& e : angles) {
        // Products apply from right to left, so the z turn written last acts first. Both overloads
        // of Euler must match this, also for angles outside [0, 360).
        const Quat composed = Math::AngleAxis(e.y, kWorldUp) * Math::AngleAxis(e.x, kWorldRight) *
                              Math::AngleAxis(e.z, kWorldForward);
        ExpectSameRotation(Math::Euler(e), composed);
        ExpectSameRotation(Math::Euler(e.x, e.y, e.z), composed);
    }
}

TEST(MathEulerAngles, RoundTripsToWrappedAngles) {
    struct Case {
        Vec3 euler;
        Vec3 expected;
    };
    // Each x lies within [-90, 90], where the angles can be recovered. Beyond that one rotation
    // has two names: x = 170 equals x = 10 with y and z each turned by 180, so comparing angle by
    // angle would fail.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 200, -45}, {330, 200, 315}},
        {{45, -0.5f, 1}, {45, 359.5f, 1}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-89.5f, 350, 180}, {270.5f, 350, 180}},
        {{0, 720 + 15, -360}, {0, 15, 0}},
        // Straight up or down: the z turn folds into y (y - z looking down, y + z looking up).
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")");
        const Vec3 result = Math::EulerAngles(Math::Euler(c.euler));
        // Compares around the circle, since an expected 0 may come back as a value just below 360.
        EXPECT_LT(AngleDistance(result.x, c.expected.x), kAngleTolerance);
        EXPECT_LT(AngleDistance(result.y, c.expected.y), kAngleTolerance);
        EXPECT_LT(AngleDistance(result.z, c.expected.z), kAngleTolerance);
    }
}

TEST(MathEulerAngles, AnyRotationRoundTripsWithAnglesInRange) {
    for (const Quat& q : SampleRotations()) {
        const Vec3 e = Math::EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // The samples go past x = 90, so the angles may differ from those put in. Only the
        // rotation they describe has to match.
        ExpectSameRotation(Math::Euler(e), q);
    }
}

TEST(MathEulerAngles, TinyNegativeAngleWrapsBelow360) {
    // Adding 360 to -1e-6 rounds to exactly 360 in float, where neighbouring values are about 3e-5
    // apart. A plain "add 360 if negative" would therefore leave the half-open range.
    const Vec3 e = Math::EulerAngles(Math::Euler(0.0f, -1e-6f, 0.0f));
    EXPECT_GE(e.y, 0.0f);
    EXPECT_LT(e.y, 360.0f);
}

TEST(MathAngleAxis, NormalisesAxisAndTreatsZeroAxisAsIdentity) {
    ExpectSameRotation(Math::AngleAxis(90.0f, Vec3(0, 5, 0)), Math::AngleAxis(90.0f, kWorldUp));
    // Compares with a known direction as well; the line above would still pass if both calls were
    // wrong in the same way.
    ExpectVecNear(Math::AngleAxis(90.0f, Vec3(0, 5, 0)) * kWorldForward, kWorldRight);
    // An axis of length zero cannot be normalised; the result has to be a valid rotation and not
    // NaN.
    ExpectSameRotation(Math::AngleAxis(90.0f, Vec3(0.0f)), kIdentityRotation);
}

TEST(MathLookRotation, FacesForwardWithUpAsNearAsPossible) {
    struct Case {
        Vec3 forward;
        Vec3 up;
        Vec3 expectedUp;
    };
    // Forward is met exactly, and up only as far as a right angle allows. For forward (0, -1, 1),
    // removing from (0, 1, 0) its part along forward leaves (0, 0.5, 0.5), which normalises to the
    // expected up.
    const Case cases[] = {
        {kWorldForward, kWorldUp, kWorldUp},
        {kWorldRight, kWorldUp, kWorldUp},
        {-kWorldForward, kWorldUp, kWorldUp},
        {Vec3(3, 0, 4), kWorldUp, kWorldUp},
        {Vec3(0, -1, 1), kWorldUp, glm::normalize(Vec3(0, 1, 1))},
        {Vec3(0, 0, 2), Vec3(0, 1, 1), kWorldUp},  // up not perpendicular, not unit
        {kWorldRight, kWorldForward, kWorldForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", "
                                        << c.forward.z << ")");
        const Quat q = Math::LookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        ExpectVecNear(q * kWorldForward, glm::normalize(c.forward));
        ExpectVecNear(q * kWorldUp, c.expectedUp);
    }
}

TEST(MathLookRotation, DegenerateInputsStillGiveValidRotations) {
    // With no forward there is nothing to face, so the answer is the identity.
    ExpectSameRotation(Math::LookRotation(Vec3(0.0f)), kIdentityRotation);

    // Forward parallel to up, or no up at all: forward is still met exactly.
    struct Case {
        Vec3 forward;
        Vec3 up;
        Vec3 expectedUp;  // a tilt straight up or down from level
    };
    // Here up gives no usable sideways direction, as its cross product with forward is zero or
    // nearly so. The expected result is the level pose tilted a quarter turn, which takes up to
    // minus forward when looking up. The length 1e-20 squares to 1e-40, below the smallest normal
    // float, so that up has to count as missing.
    const Case cases[] = {
        {kWorldUp, kWorldUp, -kWorldForward},
        {Vec3(0, -3, 0), kWorldUp, kWorldForward},
        {Vec3(0, 2, 0), Vec3(0, -5, 0), -kWorldForward},
        {kWorldRight, Vec3(0.0f), kWorldUp},
        {kWorldUp, kWorldUp * 1e-20f, -kWorldForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward (" << c.forward.x << ", " << c.forward.y << ", "
                                        << c.forward.z << ")");
        const Quat q = Math::LookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        ExpectVecNear(q * kWorldForward, glm::normalize(c.forward));
        ExpectVecNear(q * kWorldUp, c.expectedUp);
    }
}

TEST(MathLookRotation, UpNearlyParallelStaysOrthonormal) {
    const Vec3 forward = kWorldUp;
    // Up is only about 0.006 degrees away from forward, so little is left of it once the shared
    // part is removed. The test asks for a unit rotation with up at a right angle to forward, not
    // for one particular up, and with a wider tolerance.
    const Vec3 up = glm::normalize(Vec3(1e-4f, 1.0f, 0.0f));
    const Quat q = Math::LookRotation(forward, up);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    ExpectVecNear(q * kWorldForward, forward, 1e-4f);
    EXPECT_NEAR(glm::dot(q * kWorldUp, forward), 0.0f, 1e-4f);
}

TEST(MathFromToRotation, TurnsOneDirectionOntoAnother) {
    struct Case {
        Vec3 from;
        Vec3 to;
    };
    // The opposite pairs are the hard ones: their cross product is zero, so it gives no axis and
    // one must be chosen. Lengths differ on purpose, as only directions count.
    const Case cases[] = {
        {kWorldForward, kWorldRight},    {Vec3(0, 0, 5), Vec3(1, 1, 1)},
        {kWorldForward, -kWorldForward}, {kWorldUp, -kWorldUp},
        {kWorldRight, kWorldRight},      {Vec3(1, 2, 3), Vec3(-1, -2, -3)},
    };
    for (const Case& c : cases) {
        const Quat q = Math::FromToRotation(c.from, c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        ExpectVecNear(q * glm::normalize(c.from), glm::normalize(c.to));
    }
    // Turning around from level keeps the world's up.
    ExpectVecNear(Math::FromToRotation(kWorldForward, -kWorldForward) * kWorldUp, kWorldUp);
    // A zero vector has no direction to turn from, so nothing turns.
    ExpectSameRotation(Math::FromToRotation(Vec3(0.0f), kWorldUp), kIdentityRotation);
}

TEST(MathSlerp, ClampsAndTakesTheShorterArc) {
    const Quat a = kIdentityRotation;
    const Quat b = Math::AngleAxis(90.0f, kWorldUp);
    struct Case {
        Quat from;
        Quat to;
        float t;
        float expectedDegreesAboutUp;
        bool clamped;
    };
    // The unclamped rows carry on along the same arc: t = 2 gives 180 degrees and t = -1 gives
    // -90. The last row has almost no arc, where dividing by the sine of the angle becomes
    // unreliable.
    const Case cases[] = {
        {a, b, 0.0f, 0.0f, true},
        {a, b, 1.0f, 90.0f, true},
        {a, b, 0.5f, 45.0f, true},
        {a, b, -1.0f, 0.0f, true},
        {a, b, 2.0f, 90.0f, true},
        {a, b, -1.0f, -90.0f, false},
        {a, b, 2.0f, 180.0f, false},
        {a, -b, 0.5f, 45.0f, true},  // -b is the same rotation as b
        {a, Math::AngleAxis(0.001f, kWorldUp), 0.5f, 0.0005f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << (c.clamped ? " clamped" : ""));
        const Quat q =
            c.clamped ? Math::Slerp(c.from, c.to, c.t) : Math::SlerpUnclamped(c.from, c.to, c.t);
        // The tolerance is tighter than the default because the smallest expected angle is 0.0005
        // degrees; the default of 0.001 would accept no turn at all.
        ExpectSameRotation(q, Math::AngleAxis(c.expectedDegreesAboutUp, kWorldUp), 1e-4f);
    }
}

TEST(MathAngle, BetweenRotations) {
    struct Case {
        Quat a;
        Quat b;
        float expected;
    };
    const Quat tilt = Math::AngleAxis(30.0f, kWorldRight);
    // The 0.01 degree row rules out a plain arc cosine of the dot product. Half that angle has a
    // cosine of about 1 - 4e-9, which rounds to 1 in float and would give an angle of 0. A turn of
    // 270 counts as 90 the other way.
    const Case cases[] = {
        {kIdentityRotation, kIdentityRotation, 0.0f},
        {kIdentityRotation, tilt, 30.0f},
        {tilt, kIdentityRotation, 30.0f},
        {kIdentityRotation, -tilt, 30.0f},
        {kIdentityRotation, Math::AngleAxis(270.0f, kWorldUp), 90.0f},
        {kIdentityRotation, Math::AngleAxis(180.0f, kWorldUp), 180.0f},
        {tilt, tilt * Math::AngleAxis(0.01f, kWorldUp), 0.01f},
        {Math::Euler(10, 20, 30), Math::Euler(10, 20, 30) * Math::AngleAxis(50, kWorldUp), 50},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Math::Angle(c.a, c.b), c.expected, 1e-4f);
    }
}

TEST(MathAngle, BetweenDirections) {
    struct Case {
        Vec3 from;
        Vec3 to;
        float expected;
    };
    // The lengths of the vectors must not matter, and a zero vector gives 0 instead of NaN.
    const Case cases[] = {
        {kWorldRight, kWorldUp, 90.0f},        {kWorldRight, -kWorldRight, 180.0f},
        {Vec3(5, 0, 0), Vec3(1, 1, 0), 45.0f}, {kWorldRight, kWorldRight * 3.0f, 0.0f},
        {Vec3(0.0f), kWorldUp, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Math::Angle(c.from, c.to), c.expected, 1e-4f);
    }
}

TEST(MathSignedAngle, SignFollowsTurnsAboutAxis) {
    EXPECT_NEAR(Math::SignedAngle(kWorldForward, kWorldRight, kWorldUp), 90.0f, 1e-4f);
    EXPECT_NEAR(Math::SignedAngle(kWorldForward, -kWorldRight, kWorldUp), -90.0f, 1e-4f);
    // The same two directions change sign when the axis is reversed, because the sign tells which
    // way the turn runs about it.
    EXPECT_NEAR(Math::SignedAngle(kWorldForward, kWorldRight, -kWorldUp), -90.0f, 1e-4f);
    // Agrees with AngleAxis: turning +z by a about +y gives a signed angle of a.
    for (float degrees : {-170.0f, -45.0f, 0.0f, 45.0f, 170.0f}) {
        const Vec3 to = Math::AngleAxis(degrees, kWorldUp) * kWorldForward;
        EXPECT_NEAR(Math::SignedAngle(kWorldForward, to, kWorldUp), degrees, 1e-3f);
    }
}

TEST(MathMoveTowards, StepsWithoutOvershooting) {
    struct Case {
        float current;
        float target;
        float maxDelta;
        float expected;
    };
    // A step as long as the gap, or longer, lands on the target. A negative step leaves the value
    // where it is.
    const Case cases[] = {
        {0, 10, 3, 3},   {10, 0, 3, 7}, {0, 10, 20, 10}, {0, 10, 10, 10},
        {5, 5, 1, 5},    {0, 10, 0, 0}, {0, 10, -1, 0},  // never moves away
        {-2, -8, 4, -6},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Math::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }
}

TEST(MathMoveTowards, VectorsStepAlongTheLineAndLandExactly) {
    const Vec3 target(0, 0, 10);
    ExpectVecNear(Math::MoveTowards(Vec3(0.0f), target, 3.0f), Vec3(0, 0, 3));
    // Compared exactly, since a step past the end must return the target itself and not a computed
    // point near it. The next line has no distance at all, so no direction to normalise.
    EXPECT_EQ(Math::MoveTowards(Vec3(0.0f), target, 20.0f), target);
    EXPECT_EQ(Math::MoveTowards(target, target, 1.0f), target);
    EXPECT_EQ(Math::MoveTowards(Vec3(0.0f), target, -1.0f), Vec3(0.0f));
    // (3, 4) is 5 away from the origin, so a step of 2.5 covers half the way. The results are
    // widened to three components only to use the helper.
    ExpectVecNear(Vec3(Math::MoveTowards(Vec2(3, 4), Vec2(0.0f), 2.5f), 0.0f),
                  Vec3(1.5f, 2.0f, 0.0f));

    // Repeated steps reach the target exactly, so equality checks of arrival work.
    Vec3 position(0.1f, 0.2f, 0.3f);
    const Vec3 goal(7.7f, -3.3f, 1.1f);
    // The goal is about 8.4 away, so 23 steps of 0.37 reach it. The limit of 100 only keeps a
    // failing run from looping for ever.
    for (int i = 0; i < 100 && position != goal; ++i) {
        position = Math::MoveTowards(position, goal, 0.37f);
    }
    EXPECT_EQ(position, goal);
}

TEST(MathRotateTowards, TurnsByAtMostTheStep) {
    // The two rotations are 90 degrees apart, so a step of 30 ends at 40, and steps of 90 or 500
    // both end at the target.
    const Quat from = Math::Euler(0, 10, 0);
    const Quat to = Math::Euler(0, 100, 0);
    ExpectSameRotation(Math::RotateTowards(from, to, 30.0f), Math::Euler(0, 40, 0));
    ExpectSameRotation(Math::RotateTowards(from, to, 90.0f), to);
    ExpectSameRotation(Math::RotateTowards(from, to, 500.0f), to);
    ExpectSameRotation(Math::RotateTowards(from, to, -5.0f), from);
    // There is no angle between equal rotations, so the share of the turn to take must not be
    // found by dividing by it.
    ExpectSameRotation(Math::RotateTowards(to, to, 1.0f), to);
}

TEST(MathLerp, ClampedAndUnclamped) {
    struct Case {
        float t;
        float clamped;
        float unclamped;
    };
    // Unclamped values follow 2 + 8t, so t = 1.5 gives 14 and t = -0.5 gives -2. Clamping holds t
    // to [0, 1] first, which gives 10 and 2.
    const Case cases[] = {{0, 2, 2}, {0.25f, 4, 4}, {1, 10, 10}, {-0.5f, 2, -2}, {1.5f, 10, 14}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Math::Lerp(2.0f, 10.0f, c.t), c.clamped) << "t " << c.t;
        EXPECT_FLOAT_EQ(Math::LerpUnclamped(2.0f, 10.0f, c.t), c.unclamped) << "t " << c.t;
        ExpectVecNear(Math::Lerp(Vec3(2.0f), Vec3(10.0f), c.t), Vec3(c.clamped));
        ExpectVecNear(Math::LerpUnclamped(Vec3(2.0f), Vec3(10.0f), c.t), Vec3(c.unclamped));
    }
    // t = 1 lands exactly on b even where a + (b - a) would round off it.
    EXPECT_EQ(Math::Lerp(0.1f, 0.7f, 1.0f), 0.7f);
    // For the first component 3 - 1e8 rounds to -1e8, as floats of that size are 8 apart. Adding
    // it back to 1e8 would give 0 instead of 3.
    EXPECT_EQ(Math::Lerp(Vec2(1e8f, 0.1f), Vec2(3.0f, 0.7f), 1.0f), Vec2(3.0f, 0.7f));
}

TEST(MathScalars, Clamp01InverseLerpApproximately) {
    EXPECT_EQ(Math::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Math::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Math::Clamp01(7.0f), 1.0f);

    EXPECT_FLOAT_EQ(Math::InverseLerp(0, 10, 5), 0.5f);
    // The range may run downwards: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(Math::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(Math::InverseLerp(0, 10, -5), 0.0f);
    EXPECT_FLOAT_EQ(Math::InverseLerp(0, 10, 15), 1.0f);
    EXPECT_FLOAT_EQ(Math::InverseLerp(3, 3, 3), 0.0f);  // no division by zero

    struct Case {
        float a;
        float b;
        bool expected;
    };
    // The tolerance grows with the values but keeps a small floor near zero. At 1e6 a gap of 0.5
    // passes and one of 10 does not; against 0, 1e-7 passes and 1e-5 does not.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true},  {1.0f, 1.001f, false},     {0.0f, 1e-7f, true},
        {0.0f, 1e-5f, false},        {1e6f, 1e6f + 0.5f, true},  // relative for large values
        {1e6f, 1e6f + 10.0f, false}, {-2.0f, 2.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Math::Approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
        // The answer must not depend on which value comes first.
        EXPECT_EQ(Math::Approximately(c.b, c.a), c.expected) << c.b << " ~ " << c.a;
    }
}

TEST(MathRotate, MatchesQuaternionProduct) {
    const Quat q = Math::Euler(20, 40, 60);
    const Vec3 v(1, 2, 3);
    ExpectVecNear(Math::Rotate(q, v), q * v);
    // Rotations compose right to left.
    const Quat turn = Math::AngleAxis(90, kWorldUp);
    const Quat tilt = Math::AngleAxis(90, kWorldRight);
    ExpectVecNear((turn * tilt) * kWorldForward, turn * (tilt * kWorldForward));
    // Shows that tilt acts first: it takes forward to down, which the turn about up leaves alone.
    // In the other order the turn would give right, and the tilt about right would keep it there.
    ExpectVecNear((turn * tilt) * kWorldForward, -kWorldUp);
}

}  // namespace
}  // namespace engine
