#pragma once
// Keeps a ground texture at one repeat per world unit on a stretched mesh: the main texture's
// scale follows the mesh's local size times the node's world scale, along x for the texture's
// first axis and along z for its second.
//
// The scene is built in code, so its data are final when the object is created: the tiling is
// set then, and Calculate sets it again after the node's scale has changed. A renderer gets its
// own copy of its material the first time, since materials are shared and each stretched mesh
// needs its own tiling.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class AutoTile : public engine::Component {
public:
    // Scene data: which texture axes to tile (the others keep one repeat over the mesh).
    bool X = false;
    bool Y = false;

    // Writes the tiling to the material of the renderer on this object; nothing without a
    // renderer with both a mesh and a material.
    void Calculate();

protected:
    void OnCreate() override { Calculate(); }

private:
    engine::Material& OwnMaterial(engine::MeshRenderer& renderer);

    // The copy of the renderer's material this component made and tiles.
    std::shared_ptr<engine::Material> tiledMaterial;
};

}  // namespace game
