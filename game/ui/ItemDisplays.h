#pragma once
// The bag counters: one ItemDisplay per entry of the player's bag, made from a template as a
// child of this object (whose layout arranges them in the order they were made).
//
// When created it makes a counter for every bag entry, in bag order, showing its count (0
// included), then follows the bag's change event: a change updates and pops the entry's
// counter, making it first for an entry the bag did not hold before. The listener goes with
// this component, so a HUD destroyed before the game data leaves nothing behind in the bag.
#include <map>
#include <string>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/data/GameDataController.h"

namespace game {

class ItemData;
class ItemDisplay;

class ItemDisplays : public engine::Component {
public:
    // Scene data: builds one counter; its root object carries the ItemDisplay.
    engine::ObjectTemplate displayTemplate;

    // The counter of the entry named itemName; null when there is none (yet).
    ItemDisplay* FindDisplay(std::string_view itemName) const;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void UpdateDisplay(ItemData& itemData);
    // A fresh counter for itemData under this object, or null when the template makes none.
    ItemDisplay* MakeDisplay(const ItemData& itemData);

    std::map<std::string, engine::Handle<ItemDisplay>, std::less<>> displays;
    engine::Handle<GameDataController> gameData;
    engine::ListenerId bagListener;
};

}  // namespace game
