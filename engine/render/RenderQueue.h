#pragma once
// The CPU half of drawing the scene: which renderers are seen, in which batches, with which
// instance data. No GL here, so batching is testable without a context.
//
// Build walks the live renderers once: a renderer with a mesh and a material whose world bounds
// meet the frustum gets a sort key (transparency, material, mesh) and its world matrix; the
// keys are sorted, and each run of equal material and mesh becomes one batch drawn as one
// instanced call. Opaque batches come first, transparent ones after. Renderers that cast a
// shadow add a blob on the shadow plane.
//
// The buffers keep their capacity between frames; they grow only when more renderers are live
// than ever before, never in a steady frame.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Material;
class Mesh;
class MeshRenderer;

class RenderQueue {
public:
    // The affine world matrix as three rows (x, y, z of the result), 48 bytes.
    struct MeshInstance {
        Vec4 rows[3];
    };
    // A blob on the shadow plane: centre and darkness, then its size along x and z.
    struct ShadowInstance {
        Vec4 centerAlpha;
        Vec4 size;
    };
    struct Batch {
        const Material* material;
        const Mesh* mesh;
        uint32_t firstInstance;
        uint32_t instanceCount;
    };

    void Build(std::span<MeshRenderer* const> renderers, const Frustum& frustum,
               const RenderSettings& settings);

    std::span<const Batch> Batches() const { return batches_; }
    // Batches [0, OpaqueBatchCount()) are opaque, the rest transparent.
    size_t OpaqueBatchCount() const { return opaqueBatches_; }
    std::span<const MeshInstance> Instances() const { return instances_; }
    std::span<const ShadowInstance> Shadows() const { return shadows_; }
    // Renderers with a mesh and a material that the frustum left out in the last Build.
    size_t CulledCount() const { return culled_; }

private:
    struct Item {
        uint64_t key;
        uint32_t visible;  // index into visible_ and matrices_
        bool operator<(const Item& other) const { return key < other.key; }
    };

    void Reserve(size_t renderers);
    void AddShadow(const Bounds& world, const RenderSettings& settings);
    void MakeBatches();

    std::vector<Item> items_;
    std::vector<const MeshRenderer*> visible_;
    std::vector<MeshInstance> matrices_;  // by visible index, before sorting
    std::vector<MeshInstance> instances_;
    std::vector<ShadowInstance> shadows_;
    std::vector<Batch> batches_;
    size_t opaqueBatches_ = 0;
    size_t culled_ = 0;
};

}  // namespace engine
