/*
 * Set and Close animate the bubble through ScaleTo, which keeps a single scale tween, while
 * OnFrame drains the bar from the delay and closes the bubble on timeout.
 */
#include "game/ui/OrderDisplay.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

void OrderDisplay::OnCreate() {
    Object().SetActive(false);
}

void OrderDisplay::Set(float orderDuration) {
    GetNode().SetLocalScale(0.0f);
    Object().SetActive(true);
    ScaleTo(1.0f);
    duration = orderDuration;
    delay.Start();
}

void OrderDisplay::Close() {
    // The hiding is tied to this one shrink, so a Set that replaces the tween also drops it.
    ScaleTo(0.0f).OnComplete([this] { Object().SetActive(false); });
}

void OrderDisplay::OnFrame() {
    if (ProggressBar) {
        // At 2 s of an 8 s order this gives 0.25, a bar filled to 0.75. A duration of zero or less
        // counts as elapsed, which avoids the division.
        const float elapsed = duration > 0.0f ? delay.ElapsedTime(duration) / duration : 1.0f;
        ProggressBar->SetFillAmount(1.0f - std::clamp(elapsed, 0.0f, 1.0f));
    }
    if (delay.IsTimeOut(duration)) {
        Close();
        delay.Stop();
    }
}

engine::TweenHandle OrderDisplay::ScaleTo(float scale) {
    // A bubble closed while it pops in (or set again while it shrinks) turns from where it is.
    engine::Tween::Kill(scaleAnimation);
    scaleAnimation =
        engine::Tween::Scale(GetNode(), scale, kScaleDuration).SetEase(engine::Ease::OutBack);
    return scaleAnimation;
}

}  // namespace game
