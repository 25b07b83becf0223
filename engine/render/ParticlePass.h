#pragma once
// Draws the live particles of the playing effects as soft round quads facing the camera,
// blended after the opaque surfaces and shadows. Particles are gathered into a fixed staging
// array that is flushed into one instanced call whenever it fills.
#include <span>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/InstancedQuads.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class ParticlePass {
public:
    static constexpr size_t kMaxParticlesPerFlush = 4096;

    // Needs a current context; false when the shader does not build.
    bool Create();
    // `right` and `up` are the camera's world axes.
    void Draw(std::span<ParticleEffect* const> effects, const Mat4& viewProjection,
              const Vec3& right, const Vec3& up, RenderStats& stats);

private:
    struct Record {
        Vec4 positionSize;
        Vec4 color;
    };

    void Flush(RenderStats& stats);

    ShaderProgram program_;
    InstancedQuads quads_;
    std::vector<Record> staging_;
    int viewProjection_ = -1;
    int right_ = -1;
    int up_ = -1;
};

}  // namespace engine
