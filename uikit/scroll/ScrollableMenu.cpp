/*
 * Links the strip, the tabs, the pages and the scroll bar through two listeners. Scrolling only
 * moves the bar's value, while a newly centred element resizes the bar, switches the tab and
 * switches the page. Tabs and pages are found by sibling index, and the current ones are held by
 * handle so that a destroyed one is not called.
 */
#include "uikit/scroll/ScrollableMenu.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "uikit/scroll/ScrollRectSnap.h"
#include "uikit/scroll/ScrollableMenuButton.h"
#include "uikit/scroll/ScrollableMenuPage.h"

namespace uikit {

namespace {

// The component T of child `index` of `parent`, or nullptr.
template <typename T>
T* ChildComponent(const engine::RectNode* parent, int index) {
    if (parent == nullptr || index < 0 || index >= parent->GetNode().ChildCount())
        return nullptr;
    return parent->GetNode().Child(index)->Object().GetComponent<T>();
}

}  // namespace

void ScrollableMenu::OnCreate() {
    engine::Time::SetTargetFrameRate(kFrameRate);
    // Handles to the two sources are kept beside the public pointers, so that OnDestroyed can tell
    // whether each still exists.
    scrollView = ScrollRect;
    snap = ScrollRectSnap;
    if (ScrollRect != nullptr)
        valueListener = ScrollRect->OnValueChanged().Add(
            [this](engine::Vec2 position) { OnValueChanged(position); });
    if (ScrollRectSnap != nullptr)
        centerListener =
            ScrollRectSnap->OnCenterElement.Add([this](int index) { OnCenterElement(index); });
}

// Both listeners capture this menu, so they have to be removed before it is gone.
void ScrollableMenu::OnDestroyed() {
    if (engine::ScrollRect* view = scrollView.Get())
        view->OnValueChanged().Remove(valueListener);
    if (uikit::ScrollRectSnap* strip = snap.Get())
        strip->OnCenterElement.Remove(centerListener);
}

void ScrollableMenu::OnValueChanged(engine::Vec2 position) {
    if (ButtonsScrollBar != nullptr)
        ButtonsScrollBar->SetValue(position.x);
}

void ScrollableMenu::OnCenterElement(int index) {
    if (ButtonsScrollBar != nullptr && ButtonsLayoutGroup != nullptr) {
        // With flexibleWidth 2 and 5 tabs the size is 2 / (2 + 5 - 1), about 0.33. The tabs are
        // counted at each centring, so added or removed ones are taken in.
        const auto buttons = static_cast<float>(ButtonsLayoutGroup->GetNode().ChildCount());
        ButtonsScrollBar->SetSize(flexibleWidth / (flexibleWidth + buttons - 1.0f));
    }
    SelectButton(index);
    OpenPage(index);
}

void ScrollableMenu::SelectButton(int index) {
    ScrollableMenuButton* button = ChildComponent<ScrollableMenuButton>(ButtonsLayoutGroup, index);
    // An index without a tab leaves the old one selected, and the current tab does not play its
    // trigger again.
    if (button == nullptr || button == currentButton.Get())
        return;
    if (ScrollableMenuButton* old = currentButton.Get())
        old->Deselect();
    button->Select();
    currentButton = button;
}

void ScrollableMenu::OpenPage(int index) {
    const engine::RectNode* pages = ScrollRect != nullptr ? ScrollRect->Content() : nullptr;
    ScrollableMenuPage* page = ChildComponent<ScrollableMenuPage>(pages, index);
    if (page == nullptr || page == currentPage.Get())
        return;
    // The old page is told to close while CurrentPage still returns it; the new page is stored
    // before its open event, so those listeners already see it as current.
    if (ScrollableMenuPage* old = currentPage.Get())
        old->OnClose().Invoke();
    currentPage = page;
    page->OnOpen().Invoke();
}

}  // namespace uikit
