#pragma once
// Advances every live animator once a frame, in the Animators phase. Animators join when
// they become enabled on an active object and leave when they stop being so, so idle ones
// cost nothing. The list only grows when more animators are live at once than ever before.
#include <cstddef>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class Animator;

class AnimatorSystem final : public FrameSystem {
public:
    // Registers itself with the frame loop on first use.
    static AnimatorSystem& Instance();

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t LiveCount() const { return animators_.size() - holes_; }

    void Step() override;
    void Reset() override;

private:
    AnimatorSystem() = default;
    void Compact();

    std::vector<Animator*> animators_;
    size_t holes_ = 0;
    int stepDepth_ = 0;
};

}  // namespace engine
