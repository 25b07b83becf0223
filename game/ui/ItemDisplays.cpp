/*
 * Mirrors the bag as counters keyed by item name. OnCreate and the bag's change event both feed
 * UpdateDisplay, which finds or makes the entry's counter and then sets its count. The game data
 * must exist before this component is created, since OnCreate looks it up once and does not retry.
 */
#include "game/ui/ItemDisplays.h"

#include <cassert>

#include "engine/scene/SceneObject.h"
#include "game/data/ItemData.h"
#include "game/ui/ItemDisplay.h"

namespace game {

ItemDisplay* ItemDisplays::FindDisplay(std::string_view itemName) const {
    const auto found = displays.find(itemName);
    return found == displays.end() ? nullptr : found->second.Get();
}

void ItemDisplays::OnCreate() {
    GameDataController* controller = GameDataController::Instance();
    assert(controller && "ItemDisplays needs a GameDataController in the scene, created first");
    if (!controller)
        return;
    // Kept as a handle so that OnDestroyed can tell whether the controller still exists before
    // touching its bag.
    gameData = controller;
    BagData& bag = controller->Data().BagData;
    displays.clear();
    for (ItemData& itemData : bag.Items) UpdateDisplay(itemData);
    // The listener captures this, so it has to be removed before the component goes; the id is
    // kept for that.
    bagListener =
        bag.OnChangedItemEvent.Add([this](ItemData& itemData) { UpdateDisplay(itemData); });
}

void ItemDisplays::OnDestroyed() {
    // The game data may have been destroyed first; its bag went with it, listeners and all.
    if (GameDataController* controller = gameData.Get())
        controller->Data().BagData.OnChangedItemEvent.Remove(bagListener);
    gameData.Reset();
    bagListener = {};
}

void ItemDisplays::UpdateDisplay(ItemData& itemData) {
    ItemDisplay* display = FindDisplay(itemData.ItemName);
    if (!display) {
        display = MakeDisplay(itemData);
        if (!display)
            return;
        // Replaces an entry whose handle has gone null, which a plain insert would leave as it is.
        displays.insert_or_assign(itemData.ItemName, display);
    }
    display->Set(itemData.ItemCount());
}

ItemDisplay* ItemDisplays::MakeDisplay(const ItemData& itemData) {
    assert(displayTemplate.Valid() &&
           "ItemDisplays needs its display template set in the scene data");
    if (!displayTemplate.Valid())
        return nullptr;
    engine::SceneObject& copy = displayTemplate.Instantiate(&GetNode());
    auto* display = copy.GetComponent<ItemDisplay>();
    assert(display && "the ItemDisplays template must put an ItemDisplay on its root object");
    if (!display) {
        engine::SceneObject::Destroy(&copy);
        return nullptr;
    }
    display->Init(itemData.ItemType());
    return display;
}

}  // namespace game
