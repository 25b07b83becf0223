#include "engine/math/Math.h"

#include <cmath>

namespace engine {

namespace {

// Below this cosine distance two unit quaternions are interpolated linearly: the slerp weights
// divide by sin(theta), which loses all precision there, and the chord equals the arc anyway.
constexpr float kSlerpLinearThreshold = 1e-6f;

// Cross products shorter than this (for unit inputs) mean the directions are parallel: the
// perpendicular they would define is mostly rounding noise.
constexpr float kParallelThreshold = 1e-5f;

// Below this cos(x) the rotation points straight up or down for float inputs: y and z then
// differ from the input's by whatever its rounding noise makes of them; only y - z (looking
// down) or y + z (looking up) is defined.
constexpr double kGimbalThreshold = 1e-5;

// Wraps an angle in degrees into [0, 360) as a float, without ever returning 360 or -0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float result = static_cast<float>(wrapped);
    return (result >= 360.0f || result == 0.0f) ? 0.0f : result;
}

// A unit vector perpendicular to unit `direction`, as near to +y as possible.
Vec3 PerpendicularNearUp(Vec3 direction) {
    Vec3 axis = kWorldUp - direction * direction.y;
    if (glm::length(axis) < kParallelThreshold) {
        axis = kWorldRight - direction * direction.x;
    }
    return glm::normalize(axis);
}

}  // namespace

Quat Math::Euler(Vec3 degrees) {
    const Quat qx = glm::angleAxis(glm::radians(degrees.x), kWorldRight);
    const Quat qy = glm::angleAxis(glm::radians(degrees.y), kWorldUp);
    const Quat qz = glm::angleAxis(glm::radians(degrees.z), kWorldForward);
    return glm::normalize(qy * qx * qz);
}

Vec3 Math::EulerAngles(Quat rotation) {
    // With R = Ry * Rx * Rz the third column is (sy*cx, -sx, cy*cx) and the second row is
    // (cx*sz, cx*cz, -sx), so x, y and z can be read off directly. Double precision keeps the
    // angles stable close to straight up or down, where cx gets small.
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // GLM matrices are indexed [column][row].
    const double cosX = std::hypot(m[0][1], m[1][1]);
    const double x = std::atan2(-m[2][1], cosX);
    double y = 0.0;
    double z = 0.0;
    if (cosX > kGimbalThreshold) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Straight up or down only y +/- z is defined; put all of it into y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

Quat Math::AngleAxis(float degrees, Vec3 axis) {
    const float length = glm::length(axis);
    if (length == 0.0f) {
        return kIdentityRotation;
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quat Math::LookRotation(Vec3 forward, Vec3 up) {
    const float forwardLength = glm::length(forward);
    if (forwardLength == 0.0f) {
        return kIdentityRotation;
    }
    const Vec3 f = forward / forwardLength;
    const float upLength = glm::length(up);
    const Vec3 side = upLength == 0.0f ? Vec3(0.0f) : glm::cross(up / upLength, f);
    if (glm::length(side) < kParallelThreshold) {
        return FromToRotation(kWorldForward, f);
    }
    // Removing the part along f keeps the basis orthonormal when up is nearly parallel to f.
    const Vec3 right = glm::normalize(side - f * glm::dot(side, f));
    const Vec3 trueUp = glm::cross(f, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quat Math::FromToRotation(Vec3 from, Vec3 to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength == 0.0f || toLength == 0.0f) {
        return kIdentityRotation;
    }
    const Vec3 f = from / fromLength;
    const Vec3 t = to / toLength;
    const float cosAngle = glm::dot(f, t);
    if (cosAngle < -1.0f + kSlerpLinearThreshold) {
        return Quat(0.0f, PerpendicularNearUp(f));
    }
    // The quaternion halfway between the identity and the full turn, normalised.
    return glm::normalize(Quat(1.0f + cosAngle, glm::cross(f, t)));
}

Quat Math::Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quat Math::SlerpUnclamped(Quat a, Quat b, float t) {
    float cosTheta = glm::dot(a, b);
    // q and -q are the same rotation; pick the sign that takes the shorter arc.
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1.0f - kSlerpLinearThreshold) {
        return glm::normalize(a + (b - a) * t);
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const Quat blended =
        a * (std::sin((1.0f - t) * theta) / sinTheta) + b * (std::sin(t * theta) / sinTheta);
    return glm::normalize(blended);
}

float Math::Angle(Quat a, Quat b) {
    // atan2 of the relative rotation stays exact for tiny angles, where acos of a dot product
    // near 1 would round to 0.
    const Quat relative = glm::conjugate(a) * b;
    const float halfSin = glm::length(Vec3(relative.x, relative.y, relative.z));
    return glm::degrees(2.0f * std::atan2(halfSin, std::fabs(relative.w)));
}

float Math::Angle(Vec3 from, Vec3 to) {
    if (glm::length(from) == 0.0f || glm::length(to) == 0.0f) {
        return 0.0f;
    }
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

float Math::SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

float Math::MoveTowards(float current, float target, float maxDelta) {
    const float step = ClampStep(maxDelta);
    if (std::fabs(target - current) <= step) {
        return target;
    }
    return target > current ? current + step : current - step;
}

Quat Math::RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= ClampStep(maxDegrees)) {
        return to;
    }
    return SlerpUnclamped(from, to, ClampStep(maxDegrees) / angle);
}

float Math::InverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((v - a) / (b - a));
}

bool Math::Approximately(float a, float b) {
    const float largest = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= kTolerance * std::fmax(largest, 1.0f);
}

}  // namespace engine
