#pragma once
// Draws a frame of the runtime into the current GL context's default framebuffer:
//
//   1  the evening sky (SkyPass)
//   2  opaque mesh renderers seen by the main camera, batched by material (MeshPass)
//   3  blob shadows under the renderers that cast them (ShadowPass)
//   4  transparent mesh renderers
//   5  particles of the playing effects (ParticlePass)
//   6  world-space canvases (labels over the site)
//   7  screen-space canvases, the HUD, over everything
//
// Without a main camera only the screen-space canvases are drawn, over the horizon colour.
// The camera's aspect follows the Screen, which the backend keeps at the framebuffer's size.
//
// Requirements: a steady frame allocates nothing (queues and staging keep their capacity;
// GPU buffers have fixed sizes and are flushed when full); meshes and textures reach the GPU on
// first use and leave it when they die. Create, use and destroy the renderer with its context
// current, on the main thread, between frames of the runtime (the desktop backend calls Render
// from the runtime's render step). One renderer at a time: dead assets are announced to the
// one that listens.
#include <cstdint>
#include <vector>

#include "engine/render/CanvasRenderer.h"
#include "engine/render/GpuResources.h"
#include "engine/render/MeshPass.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/PixelSize.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/SkyPass.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

class Camera;

class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds shaders and buffers in the current context. False (after a log line naming the
    // failing part) when the context cannot run them; Render then does nothing.
    bool Initialize();
    bool IsInitialized() const { return initialized_; }

    // Draws one frame of `framebuffer` size with Camera::Main().
    void Render(PixelSize framebuffer);
    // Draws one frame seen through `camera` (nullptr: the HUD alone).
    void Render(const Camera* camera, PixelSize framebuffer);

    // What the last frame drew.
    const RenderStats& Stats() const { return stats_; }
    const RenderQueue& Queue() const { return queue_; }
    // The font of the HUD and labels (FontAtlas::Default() unless set; null restores it).
    void SetFont(const FontAtlas* font) { canvases_.SetFont(font); }

    // Copies the framebuffer of the last frame, RGBA8 with the top row first (as images are
    // stored). False when nothing has been rendered yet.
    bool ReadPixels(PixelSize& size, std::vector<uint8_t>& rgba) const;

private:
    static RenderView ViewOf(const Camera& camera, PixelSize framebuffer);
    void DrawScene(const RenderView& view);

    GpuResources gpu_;
    SkyPass sky_;
    MeshPass meshes_;
    ShadowPass shadows_;
    ParticlePass particles_;
    SpriteBatch sprites_;
    CanvasRenderer canvases_;
    RenderQueue queue_;
    RenderStats stats_;
    PixelSize lastFramebuffer_;
    bool initialized_ = false;
};

}  // namespace engine
