/*
 * Turns the node's pose and the lens settings into view and projection matrices, and uses them to
 * map points between world and screen. The matrices are rebuilt on each call, so a moved node or
 * resized screen counts at once. Enabled cameras join a shared list, which Main() searches in
 * order.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cstdio>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

// Clip-space w below this is taken as on the camera's plane, where projection breaks down.
constexpr float kMinClipW = 1e-6f;

}  // namespace

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // The test is negated so that a NaN in either value is rejected too.
    if (!(nearClip > 0.0f && farClip > nearClip)) {
        std::fprintf(stderr,
                     "warning: Camera \"%s\": clip planes %g..%g ignored (need 0 < near < far)\n",
                     Name().c_str(), static_cast<double>(nearClip), static_cast<double>(farClip));
        return;
    }
    near_ = nearClip;
    far_ = farClip;
}

float Camera::Aspect() {
    const Vec2 size = Screen::Size();
    return size.x > 0.0f && size.y > 0.0f ? size.x / size.y : 1.0f;
}

Mat4 Camera::View() const {
    const Node& node = GetNode();
    // The node's scale is left out, so view-space z stays a distance in world units.
    const Mat4 eye = glm::translate(Mat4(1.0f), node.Position()) * glm::mat4_cast(node.Rotation());
    return glm::inverse(eye);
}

Mat4 Camera::Projection() const {
    // Left-handed: view-space +z is in front, as the world's +z is forward.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = View() * Vec4(world, 1.0f);
    Vec4 clip = Projection() * view;
    // Keeps the sign of w but not a near-zero size, so the divide below can't hit zero.
    if (std::abs(clip.w) < kMinClipW)
        clip.w = clip.w < 0.0f ? -kMinClipW : kMinClipW;
    const Vec2 ndc = Vec2(clip) / clip.w;
    const Vec2 screen = (ndc * 0.5f + 0.5f) * Screen::Size();
    return {screen, view.z};
}

Camera::Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 nearPoint = ScreenToWorld(screen, -1.0f);
    const Vec3 farPoint = ScreenToWorld(screen, 1.0f);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float ndcDepth) const {
    const Vec2 size = Screen::Size();
    // A zero-sized screen has no pixels to divide by, so its centre is used.
    const Vec2 ndc = size.x > 0.0f && size.y > 0.0f ? screen / size * 2.0f - 1.0f : Vec2(0.0f);
    const Vec4 world = glm::inverse(ViewProjection()) * Vec4(ndc, ndcDepth, 1.0f);
    // The inverse projection leaves w other than 1; dividing by it gives the world point.
    return Vec3(world) / world.w;
}

Camera* Camera::Main() {
    for (Camera* camera : live_) {
        if (camera->Object().CompareTag(kMainCameraTag))
            return camera;
    }
    return live_.empty() ? nullptr : live_.front();
}

void Camera::OnEnabled() {
    live_.push_back(this);
}

void Camera::OnDisabled() {
    // Erasing keeps the order of the others, on which Main()'s fallback to the front depends.
    std::erase(live_, this);
}

}  // namespace engine
