#pragma once
// A paged menu: a snapping strip of pages with a row of tabs. Turning the strip to a page
// selects its tab (the tab with the same sibling index under ButtonsLayoutGroup) and opens the
// page after closing the one before; the scroll bar under the tabs follows the pages' scroll
// position and is sized as flexibleWidth / (flexibleWidth + tabs - 1).
//
// Set ScrollRect (its content holds the pages), ScrollRectSnap (over the same pages),
// ButtonsScrollBar and ButtonsLayoutGroup before the menu is created: it listens to the first
// two from its creation on. Give the scroll view Unrestricted movement, so that only the snap
// decides where the pages rest.
#include "engine/event/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "uikit/scroll/ScrollableMenuButton.h"
#include "uikit/scroll/ScrollableMenuPage.h"

namespace engine {
class RectNode;
class Scrollbar;
class ScrollRect;
}  // namespace engine

namespace uikit {

class ScrollRectSnap;

class ScrollableMenu : public engine::Component {
public:
    static constexpr int kFrameRate = 60;

    void OnCreate() override;
    void OnDestroyed() override;

    ScrollableMenuButton* CurrentButton() const { return currentButton.Get(); }
    ScrollableMenuPage* CurrentPage() const { return currentPage.Get(); }

    engine::ScrollRect* ScrollRect = nullptr;
    uikit::ScrollRectSnap* ScrollRectSnap = nullptr;
    engine::Scrollbar* ButtonsScrollBar = nullptr;
    engine::RectNode* ButtonsLayoutGroup = nullptr;
    float flexibleWidth = 2.0f;

private:
    void OnValueChanged(engine::Vec2 position);
    void OnCenterElement(int index);
    void SelectButton(int index);
    void OpenPage(int index);

    engine::Handle<ScrollableMenuButton> currentButton;
    engine::Handle<ScrollableMenuPage> currentPage;
    engine::Handle<engine::ScrollRect> scrollView;
    engine::Handle<uikit::ScrollRectSnap> snap;
    engine::ListenerId valueListener;
    engine::ListenerId centerListener;
};

}  // namespace uikit
