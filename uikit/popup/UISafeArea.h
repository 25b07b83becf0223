#pragma once
// Fits its UI node to the device's safe area (the screen without notches and rounded corners):
// the node's anchors are set to the safe area's share of the screen and its offsets to zero,
// so it should sit directly under a screen-space canvas. Which vertical edges follow the safe
// area is chosen by safeAreaSide (the others stay at the screen edge; None fills the whole
// screen, side insets included); the horizontal edges follow it otherwise. A banner band of
// GetBannerHeight() pixels can be kept free at the top or the bottom of the area.
//
// Every frame the node is fitted again when the safe area's size or the screen's orientation
// differs from what was applied last (a safe area that only moves is not noticed). A zero-sized
// screen leaves the node as it is.
#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Screen.h"

namespace uikit {

enum class SafeAreaSide : std::int32_t {
    None = 0,  // the whole screen
    Top = 1,   // the top follows the safe area, the bottom is at the screen edge
    Bot = 2,   // the bottom follows the safe area, the top is at the screen edge
    Both = 3,
};

enum class BannerSide : std::int32_t {
    None = 0,
    Top = 1,  // a band below the area's top edge
    Bot = 2,  // a band above the area's bottom edge
};

class UISafeArea : public engine::Component {
public:
    // Scene data.
    SafeAreaSide safeAreaSide = SafeAreaSide::None;
    BannerSide bannerSide = BannerSide::None;

    static constexpr float GetBannerHeight() { return 100.0f; }

    // Fits the node now.
    void UpdateSafeArea();

    void OnFrame() override;

private:
    engine::Rect lastSafeArea;
    engine::ScreenOrientation tempOrientation = engine::ScreenOrientation::Portrait;
};

}  // namespace uikit
