/*
 * Queues dirty RectNodes and runs their layout controllers in the order they were marked. The flag
 * on each node keeps it from being queued twice, and Rebuild clears it before applying, so a node
 * marked later in the same pass goes to the end of the queue and is applied again. MarkDirty and
 * Rebuild share applying_, which makes a node ignore marks raised by its own controllers.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <cstdio>

#include "engine/ui/LayoutController.h"
#include "engine/ui/RectNode.h"

namespace engine {

LayoutRebuilder::LayoutRebuilder() {
    dirty_.reserve(256);
}

LayoutRebuilder& LayoutRebuilder::Instance() {
    static LayoutRebuilder instance;
    static bool registered = false;
    if (!registered) {
        FrameSystems::Register(FramePhase::LateSystems, instance);
        registered = true;
    }
    return instance;
}

void LayoutRebuilder::MarkDirty(RectNode& rect) {
    LayoutRebuilder& self = Instance();
    if (rect.layoutDirty_ || &rect == self.applying_)
        return;
    rect.layoutDirty_ = true;
    // A handle rather than a pointer, since the node may be destroyed before its turn; Rebuild
    // then skips it.
    self.dirty_.push_back(Handle<RectNode>(&rect));
}

void LayoutRebuilder::Rebuild() {
    if (rebuilding_)
        return;  // a controller forcing a rebuild: the running pass covers it
    rebuilding_ = true;
    // By index: controllers mark more nodes while the pass runs.
    size_t i = 0;
    for (; i < dirty_.size() && i < kMaxApplications; ++i) {
        RectNode* rect = dirty_[i].Get();
        if (!rect)
            continue;
        // Cleared even for an inactive node, which leaves the queue here and can be marked again
        // when it is enabled.
        rect->layoutDirty_ = false;
        if (!rect->Object().ActiveInHierarchy())
            continue;
        applying_ = rect;
        ApplyControllers(*rect);
        applying_ = nullptr;
    }
    if (i < dirty_.size()) {
        std::fprintf(stderr,
                     "warning: layout did not settle after %zu applications; the rest is dropped "
                     "(layout controllers that undo each other?)\n",
                     i);
        // The flags of dropped nodes must be cleared too, or MarkDirty would take them as still
        // queued and ignore them from then on.
        for (; i < dirty_.size(); ++i) {
            if (RectNode* rect = dirty_[i].Get())
                rect->layoutDirty_ = false;
        }
    }
    dirty_.clear();
    rebuilding_ = false;
}

void LayoutRebuilder::ApplyControllers(RectNode& rect) {
    const auto& components = rect.Object().Components();
    // By index: a controller may add components.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!component->IsActiveAndEnabled())
            continue;
        if (auto* controller = dynamic_cast<LayoutController*>(component))
            controller->ApplyLayout();
    }
}

void LayoutRebuilder::Reset() {
    for (const Handle<RectNode>& handle : dirty_) {
        if (RectNode* rect = handle.Get())
            rect->layoutDirty_ = false;
    }
    dirty_.clear();
    applying_ = nullptr;
    rebuilding_ = false;
}

}  // namespace engine
