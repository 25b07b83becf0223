/*
 * Starts and controls value animations by passing each request to the single TweenSystem. A
 * starting call pairs a TweenTarget, which says what is animated, with an end value and a
 * duration, and returns the handle that the control calls take. No start value is passed here,
 * only the end.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

namespace {

using Property = TweenTarget::Property;

// Shared by the node animations, which differ only in the property and the end value.
TweenHandle OfNode(Node& node, Property property, const Vec3& to, float duration) {
    return TweenSystem::Instance().Create(TweenTarget::OfNode(node, property), to, duration);
}

}  // namespace

TweenHandle Tween::Scale(Node& node, float to, float duration) {
    return OfNode(node, Property::LocalScale, Vec3(to), duration);
}

TweenHandle Tween::Scale(Node& node, const Vec3& to, float duration) {
    return OfNode(node, Property::LocalScale, to, duration);
}

TweenHandle Tween::Move(Node& node, const Vec3& to, float duration) {
    return OfNode(node, Property::Position, to, duration);
}

TweenHandle Tween::LocalMove(Node& node, const Vec3& to, float duration) {
    return OfNode(node, Property::LocalPosition, to, duration);
}

TweenHandle Tween::LocalMoveX(Node& node, float to, float duration) {
    // Create takes its end value as a Vec3, so a single number is wrapped in one; the property
    // says that only X is meant.
    return OfNode(node, Property::LocalPositionX, Vec3(to), duration);
}

TweenHandle Tween::LocalMoveY(Node& node, float to, float duration) {
    return OfNode(node, Property::LocalPositionY, Vec3(to), duration);
}

TweenHandle Tween::LocalMoveZ(Node& node, float to, float duration) {
    return OfNode(node, Property::LocalPositionZ, Vec3(to), duration);
}

TweenHandle Tween::Fade(CanvasGroup& group, float to, float duration) {
    return TweenSystem::Instance().Create(TweenTarget::OfAlpha(group), Vec3(to), duration);
}

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration) {
    // The caller's two functions are moved into the target, so whatever they capture must stay
    // valid for as long as the animation can call them.
    TweenTarget target = TweenTarget::OfFloat(std::move(getter), std::move(setter));
    return TweenSystem::Instance().Create(std::move(target), Vec3(to), duration);
}

void Tween::Kill(TweenHandle tween, bool complete) {
    TweenSystem::Instance().Kill(tween, complete);
}

void Tween::Rewind(TweenHandle tween) {
    TweenSystem::Instance().Rewind(tween);
}

void Tween::Pause(TweenHandle tween) {
    TweenSystem::Instance().SetPaused(tween, true);
}

void Tween::Play(TweenHandle tween) {
    TweenSystem::Instance().SetPaused(tween, false);
}

bool Tween::IsActive(TweenHandle tween) {
    const TweenSlot* slot = TweenSystem::Instance().Find(tween);
    // A slot can still be found after its animation has finished, so finding it is not enough.
    return slot && !slot->finished;
}

int Tween::KillAll(Node& node, bool complete) {
    return TweenSystem::Instance().KillAll(node.Object(), complete);
}

}  // namespace engine
