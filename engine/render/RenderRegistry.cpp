#include "engine/render/RenderRegistry.h"

#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

constexpr size_t kInitialRenderers = 2048;

}  // namespace

RenderRegistry& RenderRegistry::Instance() {
    // Never destroyed: renderers freed by late static destructors may still leave it.
    static RenderRegistry* instance = new RenderRegistry();
    return *instance;
}

RenderRegistry::RenderRegistry() {
    renderers_.reserve(kInitialRenderers);
}

// The renderers may be gone already (a scene reset frees objects without hooks), so they are
// not touched; a stale slot of a survivor fails the check in Add and Remove.
void RenderRegistry::Reset() {
    renderers_.clear();
}

void RenderRegistry::Add(MeshRenderer& renderer) {
    FrameSystems::Register(FramePhase::LateSystems, *this);
    const uint32_t slot = renderer.registrySlot_;
    if (slot < renderers_.size() && renderers_[slot] == &renderer)
        return;
    renderer.registrySlot_ = static_cast<uint32_t>(renderers_.size());
    renderers_.push_back(&renderer);
}

void RenderRegistry::Remove(MeshRenderer& renderer) {
    const uint32_t slot = renderer.registrySlot_;
    renderer.registrySlot_ = UINT32_MAX;
    if (slot >= renderers_.size() || renderers_[slot] != &renderer)
        return;
    MeshRenderer* last = renderers_.back();
    renderers_[slot] = last;
    last->registrySlot_ = slot;
    renderers_.pop_back();
}

}  // namespace engine
