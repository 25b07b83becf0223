#pragma once
// Value types of the world. y is up, +z forward, +x right; rotations are unit
// quaternions; angles at every API the game sees are in degrees.
#ifndef GLM_FORCE_XYZW_ONLY
#define GLM_FORCE_XYZW_ONLY
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// The world's axes, spelled once so that code says which one it means.
inline constexpr Vec3 kWorldRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kWorldForward{0.0f, 0.0f, 1.0f};

}  // namespace engine
