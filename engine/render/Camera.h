#pragma once
// The eye of the 3D view: a perspective camera on its object's Node, looking along the node's
// +z with +y up (+x is right on screen). Field of view is vertical, in degrees; the aspect is
// the screen's width over its height. Clip space is OpenGL's (depth -1..1).
//
// Screen points are pixels with the origin at the bottom left. WorldToScreenPoint gives x, y on
// the screen and z = the distance in front of the camera along its view axis (negative behind
// it, where x and y are mirrored and meaningless).
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    // A half-line from `origin` along the unit vector `direction`.
    struct Ray {
        Vec3 origin{0.0f};
        Vec3 direction{kWorldForward};
        Vec3 PointAt(float distance) const { return origin + direction * distance; }
    };

    static constexpr const char* kMainCameraTag = "MainCamera";

    float FieldOfView() const { return fieldOfView_; }
    // Degrees, clamped to [1, 179].
    void SetFieldOfView(float degrees);
    float NearClip() const { return near_; }
    float FarClip() const { return far_; }
    // Near must be positive and below far; other values are reported and ignored.
    void SetClipPlanes(float nearClip, float farClip);
    // Screen width / height (1 for a zero-sized screen).
    static float Aspect();

    // World to view space (the camera at the origin looking along +z, unscaled).
    Mat4 View() const;
    Mat4 Projection() const;
    Mat4 ViewProjection() const { return Projection() * View(); }

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The ray from the camera through the screen point, starting on the near plane.
    Ray ScreenPointToRay(Vec2 screen) const;

    // The first live camera tagged "MainCamera", else the first live camera, else nullptr.
    static Camera* Main();

    void OnEnabled() override;
    void OnDisabled() override;

private:
    Vec3 ScreenToWorld(Vec2 screen, float ndcDepth) const;

    static inline std::vector<Camera*> live_;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
};

}  // namespace engine
