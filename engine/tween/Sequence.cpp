/*
 * Turns chained calls on a small handle into edits of a timeline that TweenSystem holds. The
 * methods are const because they change the pooled sequence and not the handle, and each chained
 * call returns a copy naming the same sequence.
 */
#include "engine/tween/Sequence.h"

#include <utility>

#include "engine/tween/TweenSystem.h"

namespace engine {

Sequence Sequence::Create() {
    return Sequence(TweenSystem::Instance().CreateSequence());
}

Sequence Sequence::Append(TweenHandle tween) const {
    TweenSystem& system = TweenSystem::Instance();
    // The current end becomes the start time: with children ending at 0.6 s and 0.5 s, the new one
    // starts at 0.6 s, whichever was added last.
    system.Insert(handle_, system.SequenceDuration(handle_), tween);
    return *this;
}

Sequence Sequence::Insert(float time, TweenHandle tween) const {
    TweenSystem::Instance().Insert(handle_, time, tween);
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    TweenSystem::Instance().AppendInterval(handle_, seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    TweenSystem& system = TweenSystem::Instance();
    // The time is fixed now, so animations appended later do not push this callback back.
    system.InsertCallback(handle_, system.SequenceDuration(handle_), std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> callback) const {
    TweenSystem::Instance().InsertCallback(handle_, time, std::move(callback));
    return *this;
}

Sequence Sequence::SetDelay(float seconds) const {
    handle_.SetDelay(seconds);
    return *this;
}

Sequence Sequence::SetUnscaled(bool unscaled) const {
    handle_.SetUnscaled(unscaled);
    return *this;
}

Sequence Sequence::SetLink(SceneObject& owner) const {
    handle_.SetLink(owner);
    return *this;
}

Sequence Sequence::OnComplete(std::function<void()> action) const {
    handle_.OnComplete(std::move(action));
    return *this;
}

float Sequence::Duration() const {
    return static_cast<float>(TweenSystem::Instance().SequenceDuration(handle_));
}

}  // namespace engine
