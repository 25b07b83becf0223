#pragma once
// A tab of a ScrollableMenu. Selected, it shows its title and plays "Selected"; deselected, it
// hides the title and plays "Deselected". A click turns the menu to the page with the tab's own
// sibling index. The animator (on the same object) and the menu (the nearest one above) are
// looked up when the tab is created.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerClickHandler.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace uikit {

class ScrollableMenu;

class ScrollableMenuButton : public engine::Component, public engine::PointerClickHandler {
public:
    static constexpr const char* kSelectedTrigger = "Selected";
    static constexpr const char* kDeselectedTrigger = "Deselected";

    void Select();
    void Deselect();

    void OnCreate() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    engine::Image* IconImage = nullptr;
    engine::Text* TitleText = nullptr;

private:
    void Show(bool selected);

    engine::Handle<engine::Animator> animator;
    engine::Handle<ScrollableMenu> mainMenu;
};

}  // namespace uikit
