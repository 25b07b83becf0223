/*
 * Turns the frame's live renderers into sorted, instanced batches and a list of shadow blobs.
 * Build filters renderers by mesh, material and frustum, then sorts small items that hold a key
 * and an index into visible_ and matrices_. MakeBatches follows those indices to lay the matrices
 * out in draw order. The results stay valid until the next Build, which refills the same buffers.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

constexpr uint64_t kTransparentBit = uint64_t{1} << 63;

// Bit 63 is transparency, bits 32 to 62 the material serial and the low bits the mesh serial.
// Opaque material 3 with mesh 5 gives 0x0000000300000005; were it transparent, 0x8000000300000005,
// which sorts after every opaque key.
uint64_t SortKey(const Material& material, const Mesh& mesh) {
    const uint64_t transparent = material.IsTransparent() ? kTransparentBit : 0;
    const uint64_t materialBits = static_cast<uint64_t>(material.Serial() & 0x7fffffffu) << 32;
    return transparent | materialBits | mesh.Serial();
}

// Mat4 is indexed column first, so each row gathers one component from all four columns and the
// translation lands in w. The bottom row is dropped, being 0, 0, 0, 1 for an affine matrix.
RenderQueue::MeshInstance ToInstance(const Mat4& m) {
    return {{Vec4(m[0][0], m[1][0], m[2][0], m[3][0]), Vec4(m[0][1], m[1][1], m[2][1], m[3][1]),
             Vec4(m[0][2], m[1][2], m[2][2], m[3][2])}};
}

}  // namespace

void RenderQueue::Reserve(size_t renderers) {
    if (items_.capacity() >= renderers)
        return;
    // Doubling: a scene whose renderers come one by one grows the buffers now and then.
    const size_t room = std::max(renderers, items_.capacity() * 2);
    items_.reserve(room);
    visible_.reserve(room);
    matrices_.reserve(room);
    instances_.reserve(room);
    shadows_.reserve(room);
    batches_.reserve(room);
}

void RenderQueue::Build(std::span<MeshRenderer* const> renderers, const Frustum& frustum,
                        const RenderSettings& settings) {
    Reserve(renderers.size());
    items_.clear();
    visible_.clear();
    matrices_.clear();
    shadows_.clear();
    culled_ = 0;
    for (MeshRenderer* renderer : renderers) {
        const Mesh* mesh = renderer->GetMesh().get();
        const Material* material = renderer->GetMaterial();
        // Renderers skipped here do not count as culled.
        if (!mesh || !material || mesh->VertexCount() == 0)
            continue;
        const Mat4& world = renderer->GetNode().LocalToWorld();
        const Bounds bounds = mesh->LocalBounds().Transformed(world);
        if (!frustum.Intersects(bounds)) {
            ++culled_;
            continue;
        }
        // The index is taken before the two pushes below, so visible_ and matrices_ must grow
        // together, once per item.
        items_.push_back({SortKey(*material, *mesh), static_cast<uint32_t>(visible_.size())});
        visible_.push_back(renderer);
        matrices_.push_back(ToInstance(world));
        if (renderer->CastsShadow())
            AddShadow(bounds, settings);
    }
    // Sorting small keys and looking the rest up afterwards beats moving matrices around.
    std::sort(items_.begin(), items_.end());
    MakeBatches();
}

void RenderQueue::AddShadow(const Bounds& world, const RenderSettings& settings) {
    // With a fade height of 6 and a strength of 0.45, a renderer 3 units above the plane gets 0.45
    // * 0.5 = 0.225. Below the plane the clamp keeps full strength, and a fade height of zero or
    // less turns fading off instead of dividing by it.
    const float height = world.min.y - settings.shadowPlaneHeight;
    const float fade = settings.shadowFadeHeight > 0.0f
                           ? 1.0f - std::clamp(height / settings.shadowFadeHeight, 0.0f, 1.0f)
                           : 1.0f;
    const float alpha = settings.shadowStrength * fade;
    if (alpha <= 0.0f)
        return;
    const Vec3 center = world.Center();
    const Vec3 size = world.Size() * settings.shadowScale;
    shadows_.push_back({Vec4(center.x, settings.shadowPlaneHeight, center.z, alpha),
                        Vec4(size.x, size.z, 0.0f, 0.0f)});
}

// Needs items_ sorted: equal keys are then neighbours, and a batch is one contiguous range of
// instances_. Keys A, A, B give batches (first 0, count 2) and (first 2, count 1).
void RenderQueue::MakeBatches() {
    instances_.clear();
    batches_.clear();
    opaqueBatches_ = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const MeshRenderer& renderer = *visible_[items_[i].visible];
        instances_.push_back(matrices_[items_[i].visible]);
        if (i > 0 && items_[i].key == items_[i - 1].key) {
            ++batches_.back().instanceCount;
            continue;
        }
        const Material* material = renderer.GetMaterial();
        batches_.push_back({material, renderer.GetMesh().get(), static_cast<uint32_t>(i), 1});
        // Opaque keys sort first, so the size after the last opaque batch is the opaque count.
        if (!material->IsTransparent())
            opaqueBatches_ = batches_.size();
    }
}

}  // namespace engine
