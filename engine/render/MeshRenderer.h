#pragma once
// Shows a mesh with a material at its object's node. It is drawn exactly while it is live
// (enabled, on an object active in the hierarchy): it joins the RenderRegistry when it becomes
// live and leaves it when it stops being so or is destroyed. A renderer without a mesh or a
// material draws nothing.
//
// With CastsShadow set, a soft blob shadow lies on the ground under its world bounds.
//
// Subclasses that override OnEnabled, OnDisabled or OnDestroyed must call the base hook.
#include <cstdint>
#include <memory>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                 bool castsShadow = false)
        : mesh_(std::move(mesh)), material_(std::move(material)), castsShadow_(castsShadow) {}

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    // The shared material (changing it changes every renderer holding it), or nullptr.
    Material* GetMaterial() const { return material_.get(); }
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    bool CastsShadow() const { return castsShadow_; }
    void SetCastsShadow(bool castsShadow) { castsShadow_ = castsShadow; }

    // The mesh's local bounds carried into the world by the node; empty at the node's
    // position without a mesh.
    Bounds WorldBounds() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class RenderRegistry;

    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool castsShadow_ = false;
    // Where the RenderRegistry keeps this renderer.
    uint32_t registrySlot_ = UINT32_MAX;
};

}  // namespace engine
