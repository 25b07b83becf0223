/*
 * Add drives the counter: it wakes a hidden or fading one through Appear, restarts the delay and
 * redraws the sum. OnFrame watches that delay and hands over to FadeOut once it runs out. Both
 * fades share one tween handle, so StopFade runs before either begins.
 */
#include "game/ui/CollectedItemDisplay.h"

#include <cassert>

#include <fmt/format.h>

#include "corelib/core/Extentions.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/SaturatingCounter.h"
#include "game/ui/ItemDisplay.h"

namespace game {

void CollectedItemDisplay::OnCreate() {
    itemDisplay = GetComponent<ItemDisplay>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    assert(itemDisplay && canvasGroup &&
           "CollectedItemDisplay needs an ItemDisplay and a CanvasGroup on its object");
    SetEnabled(false);
}

void CollectedItemDisplay::Init(const ItemType& itemType) {
    if (itemDisplay)
        itemDisplay->Init(&itemType);
}

void CollectedItemDisplay::Add(std::int32_t count) {
    if (!isShow)
        Appear();
    delay.Start();
    totalCount = SaturatingCounter::Add(totalCount, count);
    if (itemDisplay) {
        itemDisplay->Set(fmt::format(
            kCountFormat, corelib::Extentions::ShortFormat(totalCount, ItemDisplay::kCountDigits)));
    }
}

void CollectedItemDisplay::OnFrame() {
    if (isShow && delay.IsTimeOut(kShowDuration))
        FadeOut();
}

void CollectedItemDisplay::Appear() {
    Object().SetActive(true);
    isShow = true;
    SetEnabled(true);
    totalCount = 0;
    // A fade-out still running must end here, or its completion would deactivate the object just
    // shown again.
    StopFade();
    if (!canvasGroup)
        return;
    canvasGroup->SetAlpha(0.0f);
    fadeAnimation = engine::Tween::Fade(*canvasGroup, 1.0f, kFadeDuration);
}

void CollectedItemDisplay::FadeOut() {
    // Cleared at the start of the fade, not its end, so that an Add during the fade goes through
    // Appear and counts from 0.
    isShow = false;
    delay.Stop();
    SetEnabled(false);
    StopFade();
    if (!canvasGroup) {
        Object().SetActive(false);
        return;
    }
    fadeAnimation = engine::Tween::Fade(*canvasGroup, 0.0f, kFadeDuration).OnComplete([this] {
        Object().SetActive(false);
    });
}

void CollectedItemDisplay::StopFade() {
    engine::Tween::Rewind(fadeAnimation);
    engine::Tween::Kill(fadeAnimation);
}

}  // namespace game
