#pragma once
// A runtime subsystem that needs a step in the frame (contacts, animators,
// value animations, the UI's pointer events). Systems register themselves,
// typically when first used, and the frame loop steps each in its phase.
#include <vector>

namespace engine {

enum class FramePhase { Input, Contacts, Animators, Animations, LateSystems, Count };

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step() = 0;
    // Back to an empty state between runs (tests, shutdown).
    virtual void Reset() {}
};

class FrameSystems {
public:
    static void Register(FramePhase phase, FrameSystem& system);
    static void Unregister(FrameSystem& system);
    static void Step(FramePhase phase);
    static void ResetAll();

private:
    static inline std::vector<FrameSystem*> systems_[static_cast<int>(FramePhase::Count)];
};

}  // namespace engine
