/*
 * Turns the screen's safe area into anchors for the node, from pixel edges to shares of the
 * screen, with a banner band cut off last. OnFrame compares the live size and orientation with
 * those stored by the last fit and calls UpdateSafeArea only on a difference. A zero-sized screen
 * stores nothing, so a pending difference is tried again on the next frame.
 */
#include "uikit/popup/UISafeArea.h"

#include "engine/ui/RectNode.h"

namespace uikit {

namespace {

// Sizes closer than this (squared) count as unchanged.
constexpr float kSameSizeSquared = 1e-10f;

struct Anchors {
    engine::Vec2 min;
    engine::Vec2 max;
};

// With a screen 2400 high and a safe area at y 120 with height 2160, bottom is 0.05 and top is
// 0.95.
Anchors SafeAnchors(SafeAreaSide side, const engine::Rect& safe, engine::Vec2 screen) {
    const float minX = safe.x / screen.x;
    const float maxX = (safe.x + safe.width) / screen.x;
    const float bottom = safe.y / screen.y;
    const float top = (safe.y + safe.height) / screen.y;
    switch (side) {
        case SafeAreaSide::Top:
            return {{minX, 0.0f}, {maxX, top}};
        case SafeAreaSide::Bot:
            return {{minX, bottom}, {maxX, 1.0f}};
        case SafeAreaSide::Both:
            return {{minX, bottom}, {maxX, top}};
        case SafeAreaSide::None:
            break;
    }
    return {{0.0f, 0.0f}, {1.0f, 1.0f}};
}

}  // namespace

void UISafeArea::OnFrame() {
    const engine::Vec2 change = engine::Screen::SafeArea().Size() - lastSafeArea.Size();
    const bool resized = change.x * change.x + change.y * change.y >= kSameSizeSquared;
    if (resized || engine::Screen::Orientation() != tempOrientation)
        UpdateSafeArea();
}

void UISafeArea::UpdateSafeArea() {
    const engine::Vec2 screen = engine::Screen::Size();
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    const engine::Rect safe = engine::Screen::SafeArea();
    Anchors anchors = SafeAnchors(safeAreaSide, safe, screen);
    // On a screen 2000 high the band is 0.05, and it is taken off even when the side is None.
    const float banner = GetBannerHeight() / screen.y;
    if (bannerSide == BannerSide::Bot)
        anchors.min.y += banner;
    else if (bannerSide == BannerSide::Top)
        anchors.max.y -= banner;
    if (engine::RectNode* rect = GetComponent<engine::RectNode>()) {
        rect->SetOffsetMin(engine::Vec2(0.0f));
        rect->SetOffsetMax(engine::Vec2(0.0f));
        rect->SetAnchors(anchors.min, anchors.max);
    }
    // Stored even if the node has no RectNode, so OnFrame does not repeat the fit every frame.
    lastSafeArea = safe;
    tempOrientation = engine::Screen::Orientation();
}

}  // namespace uikit
