#pragma once
// Gives a group of renderers one material out of a list (a venue's colour per variant, a lit or
// unlit sign), switched from scene events. The scene-set index is applied when the object is
// created, so the group starts with the chosen material.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class MaterialSwitcher : public engine::Component {
public:
    // Scene data. Renderers that are null or destroyed are skipped.
    std::vector<engine::Handle<engine::MeshRenderer>> MeshRenderers;
    std::vector<std::shared_ptr<engine::Material>> Materials;

    // Assigns Materials[materialIndex], the index clamped into the list, to every renderer;
    // nothing when there are no materials.
    void Switch(std::int32_t materialIndex);

    // Scene data: the material to start with. Clamped into the list and applied at once, and
    // again when the object is created, so it may be set before the lists are; with no
    // materials yet it is kept as given.
    void SetIndex(std::int32_t value);
    std::int32_t Index() const { return index; }

protected:
    void OnCreate() override { ApplyIndex(); }

private:
    void ApplyIndex();
    // materialIndex clamped to [0, number of materials - 1]; the list must not be empty.
    std::int32_t ClampIndex(std::int32_t materialIndex) const;

    std::int32_t index = 0;
};

}  // namespace game
