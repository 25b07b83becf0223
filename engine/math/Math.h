#pragma once
// Rotation and interpolation helpers over the value types of Types.h.
//
// Conventions: y is up, +z forward, +x right. Every angle here is in degrees.
// Rotations are unit quaternions and rotate by the right-hand rule about their
// axis, so a positive turn about +y takes +z towards +x and a positive turn
// about +x tilts +z down towards -y.
//
// Euler angles (x, y, z) apply z first, then x, then y: q = qy * qx * qz. The
// GLM helpers glm::quat(vec3) and glm::eulerAngles use another order and
// radians; do not mix them with these.
//
// To rotate a vector use `q * v` (GLM's quaternion-vector product) or
// Math::Rotate, which says the same thing by name. Rotations compose right to
// left: (a * b) * v applies b first.
//
// All functions are pure and may be called from any thread.
#include <concepts>

#include "engine/math/Types.h"

namespace engine {

template <typename T>
concept FloatVector = std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Vec4>;

template <typename T>
concept Interpolable = std::same_as<T, float> || FloatVector<T>;

class Math {
public:
    Math() = delete;

    // Tolerance of Approximately, relative to the larger magnitude (absolute near zero).
    static constexpr float kTolerance = 1e-6f;

    // Rotation from Euler angles in degrees, applied z, then x, then y.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }

    // Euler angles in degrees, each in [0, 360), with Euler(EulerAngles(q)) the same rotation
    // as q. Straight up or down (x = 90 or 270) the z angle is reported as 0.
    static Vec3 EulerAngles(Quat rotation);

    // Rotation by `degrees` about `axis` (any length). A zero axis gives the identity.
    static Quat AngleAxis(float degrees, Vec3 axis);

    // Rotation that turns +z to `forward` and +y as near to `up` as possible (lengths do not
    // matter). Zero forward gives the identity. Forward parallel to up (or zero up) gives the
    // shortest turn from +z to forward, i.e. a tilt straight up or down from level.
    static Quat LookRotation(Vec3 forward, Vec3 up = kWorldUp);

    // Shortest rotation that turns direction `from` to direction `to` (lengths do not matter).
    // Opposite directions turn 180 degrees about an axis as near to +y as possible; a zero
    // direction gives the identity.
    static Quat FromToRotation(Vec3 from, Vec3 to);

    // Spherical interpolation from a to b along the shorter arc; t is clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
    // As Slerp, but t outside [0, 1] extrapolates along the same arc.
    static Quat SlerpUnclamped(Quat a, Quat b, float t);

    // Linear interpolation; t is clamped to [0, 1] and t >= 1 gives exactly b.
    template <Interpolable T>
    static T Lerp(T a, T b, float t) {
        return t >= 1.0f ? b : LerpUnclamped(a, b, Clamp01(t));
    }
    // Linear interpolation; t outside [0, 1] extrapolates.
    template <Interpolable T>
    static T LerpUnclamped(T a, T b, float t) {
        return a + (b - a) * t;
    }

    // Angle of the rotation that takes a to b, in degrees in [0, 180].
    static float Angle(Quat a, Quat b);
    // Angle between two directions, in degrees in [0, 180]; 0 when either is zero.
    static float Angle(Vec3 from, Vec3 to);
    // Angle(from, to), negative when the shortest turn from `from` to `to` is a negative turn
    // about `axis` (as AngleAxis with a negative angle): about +y, +z to +x is +90. The
    // vectors are not projected onto the plane of axis.
    static float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

    // Steps current towards target by at most maxDelta (negative counts as 0), landing exactly
    // on target instead of passing it.
    static float MoveTowards(float current, float target, float maxDelta);
    template <FloatVector V>
    static V MoveTowards(V current, V target, float maxDelta) {
        const V offset = target - current;
        const float distance = glm::length(offset);
        if (distance <= maxDelta || distance == 0.0f) {
            return target;
        }
        return current + offset * (ClampStep(maxDelta) / distance);
    }

    // Turns from towards to by at most maxDegrees (negative counts as 0), landing exactly on to
    // instead of passing it.
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);

    // Rotates v by rotation (same as rotation * v).
    static Vec3 Rotate(Quat rotation, Vec3 v) { return rotation * v; }

    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    // Where v lies between a and b as a fraction clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float v);

    // True when a and b differ by no more than kTolerance relative to the larger magnitude,
    // or by kTolerance absolute near zero.
    static bool Approximately(float a, float b);

private:
    static constexpr float ClampStep(float maxDelta) { return maxDelta < 0.0f ? 0.0f : maxDelta; }
};

}  // namespace engine
