#pragma once
// The layout pass: runs the layout controllers of dirty RectNodes once a frame, after the late
// frame hooks and before rendering, so layouts settle on what the frame's code changed.
// ForceRebuild runs the pass at once for code that must read settled rectangles now. A pass
// that does not settle (controllers that keep undoing each other) is cut off with one log line.
//
// Registered lazily in FramePhase::LateSystems when the first RectNode is marked. Keeps a
// reserved list of handles, so a steady frame that marks nothing allocates nothing.
#include <vector>

#include "engine/scene/FrameSystem.h"
#include "engine/scene/Handle.h"

namespace engine {

class RectNode;

class LayoutRebuilder : public FrameSystem {
public:
    static LayoutRebuilder& Instance();

    // Queues `rect` for the next pass (once, however often it is marked).
    static void MarkDirty(RectNode& rect);
    // Runs every queued layout now.
    static void ForceRebuild() { Instance().Rebuild(); }

    // Layout applications in one pass beyond which it is taken as not settling.
    static constexpr size_t kMaxApplications = 100000;

    void Step() override { Rebuild(); }
    void Reset() override;

private:
    LayoutRebuilder();
    void Rebuild();
    static void ApplyControllers(RectNode& rect);

    std::vector<Handle<RectNode>> dirty_;
    const RectNode* applying_ = nullptr;
    bool rebuilding_ = false;
};

}  // namespace engine
