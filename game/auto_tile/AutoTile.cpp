/*
 * Computes how often the texture repeats from the mesh bounds and world scale, and writes it to a
 * material copy owned by this component.
 */
#include "game/auto_tile/AutoTile.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"

namespace game {

void AutoTile::Calculate() {
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->GetMesh() || !renderer->SharedMaterial())
        return;
    const engine::Vec3 extents = renderer->GetMesh()->LocalBounds().Extents();
    const engine::Vec3 scale = GetNode().LossyScale();
    // Extents are half sizes, hence the doubling: extents.x 5 at scale 3 gives 30 repeats.
    const engine::Vec2 tiling(X ? 2.0f * extents.x * scale.x : 1.0f,
                              Y ? 2.0f * extents.z * scale.z : 1.0f);
    OwnMaterial(*renderer).SetMainTextureScale(tiling);
}

engine::Material& AutoTile::OwnMaterial(engine::MeshRenderer& renderer) {
    // True on the first call and after the renderer was given another material, which is then
    // cloned afresh.
    if (renderer.SharedMaterial() != tiledMaterial) {
        const engine::Material& shared = *renderer.SharedMaterial();
        tiledMaterial = shared.Clone(shared.Name());
        renderer.SetMaterial(tiledMaterial);
    }
    return *tiledMaterial;
}

}  // namespace game
