#pragma once
// A component that arranges the children of its RectNode (or the RectNode itself). The layout
// pass calls ApplyLayout on every live controller of a RectNode that was marked dirty: after its
// rectangle changed, a child RectNode was enabled or disabled, or MarkLayoutDirty was called.
// Changes a controller makes to its own RectNode or to its children's sizes do not mark it
// again in the same call; the children's own controllers run later in the same pass.
namespace engine {

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace engine
