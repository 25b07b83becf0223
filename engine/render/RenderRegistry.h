#pragma once
// The live mesh renderers, in one contiguous list the renderer walks each frame. Renderers add
// themselves when they become live and leave when they stop being so; removal swaps the last
// entry into the hole, so the list never has gaps and a steady frame allocates nothing.
//
// It is a FrameSystem only to be told about Reset between runs (its step has no work).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class MeshRenderer;

class RenderRegistry final : public FrameSystem {
public:
    // The one registry of the runtime; it lives until the process ends.
    static RenderRegistry& Instance();

    void Step() override {}
    // Forgets every renderer.
    void Reset() override;

    // Repeats are harmless.
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);

    std::span<MeshRenderer* const> MeshRenderers() const { return renderers_; }
    size_t MeshRendererCount() const { return renderers_.size(); }

private:
    RenderRegistry();

    std::vector<MeshRenderer*> renderers_;
};

}  // namespace engine
