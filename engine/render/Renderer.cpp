/*
 * Draws a frame by building one RenderQueue from the registered renderers and handing it to the
 * mesh and shadow passes in turn, between the sky and the particles and canvases. The passes share
 * GL state, so the order of calls and the culling switches between them matter. Each pass adds to
 * stats_, which is cleared when a frame starts. The size of the last drawn frame is kept for
 * ReadPixels.
 */
#include "engine/render/Renderer.h"

#include <cstdio>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Which winding faces the camera. Meshes wind counter-clockwise around their outward normals
// (right-handed); whether that reads as counter-clockwise on screen depends on the handedness
// of the camera's projection, so a small triangle facing the camera is projected to find out.
GLenum FrontFace(const RenderView& view) {
    // Two units ahead of the camera, so the triangle lies in front of it and clip.w is not zero in
    // the division below.
    const Vec3 center = view.position + view.forward * 2.0f;
    // Counter-clockwise around -forward, i.e. around the normal that points at the camera.
    const Vec3 corners[3] = {center, center + view.up * 0.1f, center + view.right * 0.1f};
    Vec2 screen[3];
    for (int i = 0; i < 3; ++i) {
        const Vec4 clip = view.viewProjection * Vec4(corners[i], 1.0f);
        screen[i] = Vec2(clip) / clip.w;
    }
    const Vec2 a = screen[1] - screen[0];
    const Vec2 b = screen[2] - screen[0];
    // Twice the signed area: positive when the corners run counter-clockwise with y up.
    const float area = a.x * b.y - a.y * b.x;
    const Vec3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const bool normalTowardCamera = glm::dot(normal, view.forward) < 0.0f;
    const bool counterClockwise = area > 0.0f;
    // With up +y, right +x and forward -z, the normal is -z and points away, while the corners
    // read clockwise on screen. Both flags are false, they agree, and the result is GL_CCW. A
    // projection that mirrors the image flips just one flag and gives GL_CW.
    return counterClockwise == normalTowardCamera ? GL_CCW : GL_CW;
}

}  // namespace

bool Renderer::Initialize() {
    // The chain stops at the first failure, so later passes are then not created.
    initialized_ = sky_.Create() && meshes_.Create() && shadows_.Create() && particles_.Create() &&
                   sprites_.Create();
    if (!initialized_) {
        std::fprintf(stderr,
                     "Renderer: the GL context cannot run the shaders; nothing will be "
                     "drawn\n");
    }
    return initialized_;
}

void Renderer::Render(PixelSize framebuffer) {
    Render(Camera::Main(), framebuffer);
}

void Renderer::Render(const Camera* camera, PixelSize framebuffer) {
    // Cleared before the early return, so a skipped frame reports zeros, not the figures of the
    // frame before.
    stats_.Clear();
    if (!initialized_ || framebuffer.IsEmpty())
        return;
    lastFramebuffer_ = framebuffer;
    gpu_.ReleaseDead();
    glViewport(0, 0, framebuffer.width, framebuffer.height);
    // glClear obeys the scissor box and the depth mask; a leftover of either would keep parts of
    // the last frame's colour or depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Vec3& horizon = RenderSettings::Active().skyHorizon;
    glClearColor(horizon.x, horizon.y, horizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera)
        DrawScene(ViewOf(*camera, framebuffer));
    canvases_.DrawScreenSpace(sprites_, gpu_, framebuffer, stats_);
}

RenderView Renderer::ViewOf(const Camera& camera, PixelSize framebuffer) {
    const Node& node = camera.GetNode();
    RenderView view;
    view.viewProjection = camera.ViewProjection();
    view.position = node.Position();
    view.right = node.Right();
    view.up = node.Up();
    view.forward = node.Forward();
    view.viewport = framebuffer;
    return view;
}

void Renderer::DrawScene(const RenderView& view) {
    const RenderSettings& settings = RenderSettings::Active();
    // Must come before the mesh and shadow passes, which all read this queue. The frustum comes
    // from the same matrix they draw with.
    queue_.Build(RenderRegistry::Instance().MeshRenderers(), Frustum(view.viewProjection),
                 settings);
    stats_.culledRenderers = static_cast<int>(queue_.CulledCount());

    sky_.Draw(view.viewProjection, view.position, settings, stats_);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Worked out each frame, since the camera and its projection may change between frames.
    glFrontFace(FrontFace(view));
    meshes_.DrawOpaque(queue_, gpu_, view, settings, stats_);
    glDisable(GL_CULL_FACE);
    shadows_.Draw(queue_, view.viewProjection, stats_);
    // Needed again because the shadow pass leaves culling off.
    glEnable(GL_CULL_FACE);
    meshes_.DrawTransparent(queue_, gpu_, stats_);
    glDisable(GL_CULL_FACE);
    particles_.Draw(ParticleSystem::Instance().Playing(), view.viewProjection, view.right, view.up,
                    stats_);
    canvases_.DrawWorldSpace(sprites_, gpu_, view, stats_);
}

// Reads from the framebuffer bound at the time of the call, not from a kept copy, so call it
// before the frame is swapped away or drawn over.
bool Renderer::ReadPixels(PixelSize& size, std::vector<uint8_t>& rgba) const {
    if (!initialized_ || lastFramebuffer_.IsEmpty())
        return false;
    size = lastFramebuffer_;
    const size_t row = static_cast<size_t>(size.width) * 4;
    rgba.resize(row * static_cast<size_t>(size.height));
    // Rows must be packed as rgba is sized: under an alignment of 8, a row of 3 pixels would take
    // 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first.
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3 trade
    // places, and row 2 stays.
    for (int y = 0; y < size.height / 2; ++y) {
        uint8_t* top = &rgba[static_cast<size_t>(y) * row];
        uint8_t* bottom = &rgba[static_cast<size_t>(size.height - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return true;
}

}  // namespace engine
