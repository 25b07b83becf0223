#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Node.h"

namespace engine {

Bounds MeshRenderer::WorldBounds() const {
    const Node& node = GetNode();
    if (!mesh_)
        return {node.Position(), node.Position()};
    return mesh_->LocalBounds().Transformed(node.LocalToWorld());
}

void MeshRenderer::OnEnabled() {
    RenderRegistry::Instance().Add(*this);
}

void MeshRenderer::OnDisabled() {
    RenderRegistry::Instance().Remove(*this);
}

// Destruction disables first, so this only guards against a path that skips it.
void MeshRenderer::OnDestroyed() {
    RenderRegistry::Instance().Remove(*this);
}

}  // namespace engine
