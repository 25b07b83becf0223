/*
 * Looks the grid up by key at the start; after that, completion is a plain read of the grid's
 * stored count, so nothing has to happen per frame.
 */
#include "game/mission/CollectItemGridMission.h"

#include "engine/scene/Node.h"
#include "game/data/ItemStackGridData.h"
#include "game/item/ItemStackGrid.h"

namespace game {

std::vector<engine::Node*> CollectItemGridMission::FocusObjects() const {
    if (!grid)
        return {};
    return {&grid->GetNode()};
}

void CollectItemGridMission::OnStart() {
    grid = ItemStackGrid::GetItemStackGrid(Key);
    if (!grid) {
        SetMissing("item grid", Key);
        return;
    }
    arrow = SpawnArrow(grid->GetNode(), kArrowOffset);
}

bool CollectItemGridMission::IsCompleted() const {
    // The null test keeps a mission whose grid was not found from counting as complete.
    return grid && grid->Data().ItemCount <= 0;
}

}  // namespace game
