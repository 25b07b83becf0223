/*
 * Writes settings straight into the pooled slot a handle names, so a value counts from the slot's
 * next step. Each setter looks the slot up again, skips the write when nothing live is found, and
 * returns the same handle either way, which keeps a chain of calls going.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// The slot of a live plain animation; sequences and callbacks do not take these settings.
TweenSlot* FindTween(TweenHandle handle, const char* setting) {
    TweenSlot* slot = TweenSystem::Instance().Find(handle);
    // A stale or null handle passes the assert and gives nullptr; a live slot of the wrong kind
    // trips it. With asserts compiled out that slot gives nullptr too, so the setting is dropped.
    assert((!slot || slot->kind == TweenSlot::Kind::Tween) && setting);
    (void)setting;
    return slot && slot->kind == TweenSlot::Kind::Tween ? slot : nullptr;
}

}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenSlot* slot = FindTween(*this, "SetEase is not for sequences"))
        slot->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (TweenSlot* slot = TweenSystem::Instance().Find(*this))
        slot->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (TweenSlot* slot = FindTween(*this, "SetLoops is not for sequences")) {
        // -5 becomes -1, 0 becomes 1 and 4 stays 4.
        slot->loops = count < 0 ? -1 : std::max(count, 1);
        slot->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
    if (TweenSlot* slot = TweenSystem::Instance().Find(*this))
        slot->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::SetFrom(float from) const {
    if (TweenSlot* slot = FindTween(*this, "SetFrom is not for sequences")) {
        slot->from = Vec3(from);
        slot->hasFrom = true;
    }
    return *this;
}

TweenHandle TweenHandle::SetFrom(const Vec3& from) const {
    TweenSlot* slot = FindTween(*this, "SetFrom is not for sequences");
    assert((!slot || !slot->target.IsScalar()) &&
           "SetFrom(Vec3) on a one-number property: pass a float");
    if (slot) {
        slot->from = from;
        slot->hasFrom = true;
    }
    return *this;
}

TweenHandle TweenHandle::SetLink(SceneObject& owner) const {
    if (TweenSlot* slot = TweenSystem::Instance().Find(*this)) {
        slot->link = &owner;
        // An empty `link` alone cannot tell "no owner was set" from "the owner is gone", so
        // LinkAlive() looks at it only when this flag is set.
        slot->linked = true;
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> action) const {
    if (TweenSlot* slot = TweenSystem::Instance().Find(*this))
        slot->onComplete = std::move(action);
    return *this;
}

}  // namespace engine
