#pragma once
// Textured, coloured quads in any plane: UI images, glyphs of text, world-space labels. Quads
// collect in a fixed staging array of kMaxQuads and go to the GPU in one call per run of the
// same texture, or when the array is full, or when the clip rectangle changes. Begin sets the
// matrix (an orthographic screen projection or the camera's view-projection) and whether the
// depth buffer hides the quads; End flushes.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Types.h"
#include "engine/render/GpuResources.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StreamBuffer.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteBatch {
public:
    static constexpr size_t kMaxQuads = 2048;

    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Needs a current context; false when the shader does not build.
    bool Create();

    void Begin(const Mat4& matrix, bool depthTested, GpuResources& gpu, RenderStats& stats);
    // Corners in the order bottom left, top left, top right, bottom right, with their uvs.
    void Quad(const Texture& texture, const std::array<Vec3, 4>& corners,
              const std::array<Vec2, 4>& uvs, const Vec4& color);
    // Clips what follows to `pixels` (framebuffer pixels, origin bottom left); flushes first.
    void SetClip(const Rect& pixels);
    void ClearClip();
    void End();

private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        uint32_t color;  // RGBA8
    };

    void Flush();

    ShaderProgram program_;
    StreamBuffer vertices_;
    uint32_t vertexArray_ = 0;
    uint32_t indices_ = 0;
    int matrix_ = -1;
    int texture_ = -1;
    std::vector<Vertex> staging_;
    const Texture* current_ = nullptr;
    GpuResources* gpu_ = nullptr;
    RenderStats* stats_ = nullptr;
};

}  // namespace engine
