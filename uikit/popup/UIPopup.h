#pragma once
// A speech-bubble popup made of a UIPanel on the same object: its body stands beside a target
// UI element on the requested side, flips to the opposite side when it would leave the popup's
// own rectangle, points an arrow at the target and is kept inside the popup's rectangle.
//
// Set-up, below the popup's node:
//   Body                                   the bubble that is moved (direct child)
//     Arrows/Horizontal Area/Arrow Top     the arrows under and over the body slide along
//     Arrows/Horizontal Area/Arrow Bot     the horizontal area, the ones beside it along the
//     Arrows/Vertical Area/Arrow Left      vertical area
//     Arrows/Vertical Area/Arrow Right
// A body above its target shows the arrow on its lower edge ("Arrow Bot"), and so on.
//
// Placement runs at Open and every frame while the popup is on, which is from the start of its
// panel's open clip to the start of its close clip, so the popup follows a target that moves.
// The requested side is tried anew each time: a popup flipped below a target near the top edge
// goes back above it once there is room. The arrow is placed before the body moves, so after a
// jump of the body it settles on the next frame. With AutoClose a press outside the body closes
// the popup.
#include "engine/event/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "uikit/popup/UIPopupDirection.h"

namespace engine {
class RectNode;
}

namespace uikit {

class UIPanel;

class UIPopup : public engine::Component {
public:
    // Scene data; the target must outlive the popup or be replaced.
    engine::RectNode* pointRect = nullptr;
    UIPopupDirection direction = UIPopupDirection::Top;

    UIPanel* Panel() const { return panel.Get(); }
    bool AutoClose() const { return autoClose; }
    void SetAutoClose(bool on) { autoClose = on; }

    void Open() { Open(pointRect, direction); }
    void Open(engine::RectNode* target) { Open(target, direction); }
    void Open(UIPopupDirection side) { Open(pointRect, side); }
    // Stores both, places the popup at once and opens its panel.
    void Open(engine::RectNode* target, UIPopupDirection side);
    void Close(float delay);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    static constexpr int kArrowCount = 4;

    void Place();
    UIPopupDirection SideToUse() const;
    void PlaceArrow(UIPopupDirection side);
    engine::RectNode* FindRect(engine::RectNode* under, const char* path) const;

    engine::RectNode* body = nullptr;
    bool autoClose = true;
    engine::Handle<UIPanel> panel;
    engine::RectNode* rectTransform = nullptr;
    float heightOfset = 0.0f;
    float widthOfset = 0.0f;
    engine::Vec3 pointPosition{0.0f};
    engine::RectNode* horizontalArrowArea = nullptr;
    engine::RectNode* verticalArrowArea = nullptr;
    engine::RectNode* arrows[kArrowCount] = {};
    engine::RectNode* currentArrow = nullptr;
    engine::ListenerId openingListener;
    engine::ListenerId closingListener;
};

}  // namespace uikit
