#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Instance() {
    static AnimatorSystem system;
    return system;
}

void AnimatorSystem::Add(Animator& animator) {
    // Registering again is a no-op, and it brings the system back after a test reset.
    FrameSystems::Register(FramePhase::Animators, *this);
    const auto slot = static_cast<size_t>(animator.systemSlot_);
    if (animator.systemSlot_ >= 0 && slot < animators_.size() && animators_[slot] == &animator) {
        return;
    }
    animator.systemSlot_ = static_cast<int>(animators_.size());
    animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    const auto slot = static_cast<size_t>(animator.systemSlot_);
    if (animator.systemSlot_ < 0 || slot >= animators_.size() || animators_[slot] != &animator) {
        return;
    }
    animator.systemSlot_ = -1;
    if (stepDepth_ > 0) {
        // Keep the others in place while the step walks the list; Compact closes the hole.
        animators_[slot] = nullptr;
        ++holes_;
        return;
    }
    Animator* last = animators_.back();
    animators_[slot] = last;
    last->systemSlot_ = static_cast<int>(slot);
    animators_.pop_back();
}

void AnimatorSystem::Step() {
    ++stepDepth_;
    // Animators enabled during the step start next frame.
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i];
        if (!animator)
            continue;
        const bool unscaled = animator->GetUpdateMode() == Animator::UpdateMode::UnscaledTime;
        animator->Update(unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
    --stepDepth_;
    if (stepDepth_ == 0 && holes_ > 0)
        Compact();
}

void AnimatorSystem::Compact() {
    size_t out = 0;
    for (Animator* animator : animators_) {
        if (!animator)
            continue;
        animator->systemSlot_ = static_cast<int>(out);
        animators_[out++] = animator;
    }
    animators_.resize(out);
    holes_ = 0;
}

void AnimatorSystem::Reset() {
    // The animators of the last run may already be freed: forget them without touching them.
    animators_.clear();
    holes_ = 0;
    stepDepth_ = 0;
}

}  // namespace engine
