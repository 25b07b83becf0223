/*
 * Shows a tab's selected state and passes clicks on to the menu's strip. A click does not select
 * the tab itself: the strip centres the page and announces its index, and the menu then calls
 * Select.
 */
#include "uikit/scroll/ScrollableMenuButton.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "uikit/scroll/ScrollRectSnap.h"
#include "uikit/scroll/ScrollableMenu.h"

namespace uikit {

void ScrollableMenuButton::OnCreate() {
    animator = GetComponent<engine::Animator>();
    mainMenu = GetComponentInParent<ScrollableMenu>(true);
}

void ScrollableMenuButton::Select() {
    Show(true);
}

void ScrollableMenuButton::Deselect() {
    Show(false);
}

void ScrollableMenuButton::Show(bool selected) {
    if (TitleText != nullptr)
        TitleText->Object().SetActive(selected);
    if (engine::Animator* clips = animator.Get())
        clips->SetTrigger(selected ? kSelectedTrigger : kDeselectedTrigger);
}

void ScrollableMenuButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    ScrollableMenu* menu = mainMenu.Get();
    // A click on the tab of the page already centred changes nothing, as CenterTo ignores the
    // current element.
    if (menu != nullptr && menu->ScrollRectSnap != nullptr)
        menu->ScrollRectSnap->CenterTo(GetNode().SiblingIndex(), true);
}

}  // namespace uikit
