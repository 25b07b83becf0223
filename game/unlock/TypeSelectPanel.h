#pragma once
// The HUD panel that lists the types of a freshly upgraded object's new variant, one entry per
// type, and hands the player's choice to the object. It shows and hides through the UIPanel on
// its own object; a scene without one still makes the entries and passes the choice on.
//
// With a `strip` (a snapping strip whose content is `layout`) the entries are dragged through
// it: the entry it centres is previewed, and each reopening starts on the first type.
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/unlock/UnlockableObjectWithSelectableType.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
namespace uikit {
class ScrollRectSnap;
class UIPanel;
}  // namespace uikit

namespace game {

class TypeSelectDisplayBase;

class TypeSelectPanel : public engine::Component {
public:
    // The live panel (a later one replaces an earlier one); null when there is none.
    static TypeSelectPanel* Instance() { return instance; }

    // Scene data.
    engine::Text* headerText = nullptr;
    // Parent of the entries.
    engine::Node* layout = nullptr;
    // One entry; its root carries a TypeSelectDisplayBase.
    engine::ObjectTemplate typeSelectDisplayPrefab;
    // The snapping strip the entries lie on; null when they are laid out without one.
    uikit::ScrollRectSnap* strip = nullptr;

    // Titles the panel, replaces the entries by one per type of the object's current variant
    // and opens the panel.
    void Open(std::string_view header, UnlockableObjectWithSelectableType& unlockableObject);
    // Chooses the type for the object of the last Open and closes the panel; nothing when that
    // object is gone.
    void Select(int index);

    // The entries made by the last Open, in type order.
    const std::vector<TypeSelectDisplayBase*>& Displays() const { return displays; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void ClearDisplays();
    void AddDisplay(int index, UnlockableObjectVariantWithSelectableType& variant);
    void ShowOnStrip();
    void PreviewCentred(int index);

    static inline TypeSelectPanel* instance = nullptr;

    uikit::UIPanel* panel = nullptr;
    std::vector<TypeSelectDisplayBase*> displays;
    engine::Handle<UnlockableObjectWithSelectableType> unlockableObject;
};

}  // namespace game
