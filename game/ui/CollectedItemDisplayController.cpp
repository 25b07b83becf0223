/*
 * Routes a pick-up to the counter of its kind, found by ItemName. When the lookup gives null, Add
 * has MakeDisplay build a counter and records it under that name before counting into it.
 */
#include "game/ui/CollectedItemDisplayController.h"

#include <cassert>

#include "engine/scene/SceneObject.h"
#include "game/data/ItemType.h"
#include "game/ui/CollectedItemDisplay.h"

namespace game {

void CollectedItemDisplayController::Add(const ItemType& itemType, std::int32_t count) {
    CollectedItemDisplay* display = FindDisplay(itemType.ItemName);
    if (!display) {
        display = MakeDisplay(itemType);
        if (!display)
            return;
        // The name may already be present with a handle that now gives null; a plain insert would
        // keep that dead entry.
        displays.insert_or_assign(itemType.ItemName, display);
    }
    display->Add(count);
}

CollectedItemDisplay* CollectedItemDisplayController::FindDisplay(std::string_view itemName) const {
    const auto found = displays.find(itemName);
    return found == displays.end() ? nullptr : found->second.Get();
}

CollectedItemDisplay* CollectedItemDisplayController::MakeDisplay(const ItemType& itemType) {
    assert(displayTemplate.Valid() &&
           "CollectedItemDisplayController needs its display template set in the scene data");
    if (!displayTemplate.Valid())
        return nullptr;
    engine::SceneObject& copy = displayTemplate.Instantiate(&GetNode());
    auto* display = copy.GetComponent<CollectedItemDisplay>();
    assert(display && "the counter template must put a CollectedItemDisplay on its root object");
    if (!display) {
        // The copy already hangs under this node, so one without the component must be destroyed
        // or it would stay in the layout.
        engine::SceneObject::Destroy(&copy);
        return nullptr;
    }
    display->Init(itemType);
    return display;
}

}  // namespace game
