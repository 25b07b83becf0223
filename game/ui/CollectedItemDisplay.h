#pragma once
// A "+N" counter of one item kind over the HUD while the avatar picks that kind up: pick-ups
// less than kShowDuration apart add up in it; kShowDuration after the last one it fades out
// over kFadeDuration and hides. A pick-up during the fade-out starts a new count from 0 with a
// fade-in.
//
// Needs an ItemDisplay (icon and count) and a CanvasGroup (the fade) on its own object. Its
// per-frame step runs only while it shows.
#include <cstdint>

#include "corelib/time/Delay.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class ItemDisplay;
class ItemType;

class CollectedItemDisplay : public engine::Component {
public:
    static constexpr const char* kCountFormat = "+{0}";
    static constexpr float kShowDuration = 1.0f;
    static constexpr float kFadeDuration = 0.25f;

    void Init(const ItemType& itemType);
    // Counts `count` more items of the kind, showing the counter when it is not showing.
    void Add(std::int32_t count);

    // The sum shown since the counter last appeared.
    std::int32_t TotalCount() const { return totalCount; }
    // Showing: neither fading out nor hidden.
    bool IsShow() const { return isShow; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Appear();
    void FadeOut();
    void StopFade();

    ItemDisplay* itemDisplay = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    std::int32_t totalCount = 0;
    bool isShow = false;
    corelib::Delay delay;
    engine::TweenHandle fadeAnimation;
};

}  // namespace game
