/*
 * Both ways of choosing a material end in Switch, which clamps the index and hands the shared
 * material to each live renderer.
 */
#include "game/markers/MaterialSwitcher.h"

#include <algorithm>

namespace game {

// Leaves the stored index alone, so Index() still reports the value last set through SetIndex.
void MaterialSwitcher::Switch(std::int32_t materialIndex) {
    if (Materials.empty())
        return;
    const std::shared_ptr<engine::Material>& material =
        Materials[static_cast<std::size_t>(ClampIndex(materialIndex))];
    for (const engine::Handle<engine::MeshRenderer>& renderer : MeshRenderers) {
        if (engine::MeshRenderer* live = renderer.Get())
            live->SetMaterial(material);
    }
}

void MaterialSwitcher::SetIndex(std::int32_t value) {
    index = value;
    ApplyIndex();
}

void MaterialSwitcher::ApplyIndex() {
    if (Materials.empty())
        return;
    index = ClampIndex(index);
    Switch(index);
}

std::int32_t MaterialSwitcher::ClampIndex(std::int32_t materialIndex) const {
    // With three materials, 5 becomes 2 and -1 becomes 0.
    return std::clamp(materialIndex, 0, static_cast<std::int32_t>(Materials.size()) - 1);
}

}  // namespace game
