/*
 * Looks up the area by name at the start, makes sure there is litter to clear, then polls it on
 * every update until it is clean. If the lookup fails, the missing piece is reported, no arrow is
 * spawned and the mission cannot complete.
 */
#include "game/mission/ClearCarAreaMission.h"

#include "engine/scene/Node.h"
#include "game/cinema/CarArea.h"
#include "game/cinema/CinemaArea.h"
#include "game/cinema/ClearableArea.h"

namespace game {

std::vector<engine::Node*> ClearCarAreaMission::FocusObjects() const {
    if (!clearableArea)
        return {};
    return {&clearableArea->GetNode()};
}

void ClearCarAreaMission::OnStart() {
    isCompleted = false;
    cinemaArea = CinemaArea::GetCinemaArea(kCinemaAreaName);
    clearableArea = cinemaArea && !cinemaArea->CarAreas.empty() && cinemaArea->CarAreas[0]
                        ? cinemaArea->CarAreas[0]->ClearableArea
                        : nullptr;
    if (!clearableArea) {
        SetMissing(cinemaArea ? "litter area of the first space of" : "cinema area",
                   kCinemaAreaName);
        return;
    }
    // An area left clean here would let the first OnUpdate complete the mission at once.
    if (!clearableArea->IsDirty())
        clearableArea->SetDirty();
    arrow = SpawnArrow(clearableArea->GetNode(), kArrowOffset);
}

void ClearCarAreaMission::OnUpdate() {
    // Completion sticks: littering the area again does not undo it, only another OnStart does.
    if (clearableArea && !clearableArea->IsDirty())
        isCompleted = true;
}

}  // namespace game
