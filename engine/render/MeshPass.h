#pragma once
// Draws the batches of a RenderQueue: one instanced call per batch (more when a batch spans a
// flush), flat-shaded by one sun and a sky/ground ambient, with the evening haze. The
// instances go up in chunks of kMaxInstancesPerFlush through a fixed StreamBuffer; a chunk is
// uploaded once and its batches drawn from offsets into it.
#include "engine/math/Types.h"
#include "engine/render/GpuResources.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StreamBuffer.h"

namespace engine {

class MeshPass {
public:
    static constexpr int kMaxInstancesPerFlush = 2048;

    // Needs a current context; false when the shader does not build.
    bool Create();
    // The opaque batches, with depth writes; sets the frame's view and lighting.
    void DrawOpaque(const RenderQueue& queue, GpuResources& gpu, const RenderView& view,
                    const RenderSettings& settings, RenderStats& stats);
    // The transparent batches, blended over what is drawn, with the view and lighting of the
    // last DrawOpaque.
    void DrawTransparent(const RenderQueue& queue, GpuResources& gpu, RenderStats& stats);

private:
    void SetFrameUniforms(const Mat4& viewProjection, const Vec3& cameraPosition,
                          const RenderSettings& settings);
    void SetMaterial(const Material& material, GpuResources& gpu);
    // Draws the batches [first, last) of the queue.
    void DrawBatches(const RenderQueue& queue, size_t first, size_t last, GpuResources& gpu,
                     RenderStats& stats);

    ShaderProgram program_;
    StreamBuffer instances_;
    int viewProjection_ = -1;
    int cameraPosition_ = -1;
    int sunDirection_ = -1;
    int sunColor_ = -1;
    int ambientSky_ = -1;
    int ambientGround_ = -1;
    int fogColor_ = -1;
    int fogRange_ = -1;
    int color_ = -1;
    int emission_ = -1;
    int uvTransform_ = -1;
    int texture_ = -1;
};

}  // namespace engine
