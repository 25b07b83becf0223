/*
 * Runs the cleaner as a loop of four statuses, one step per update. FindArea and GoBase both
 * search; a find sets the walk's destination and leads to GoArea, arrival leads to ClearArea, and
 * walking and working both fall back to GoBase once the area is no longer dirty. The chosen area
 * is non-null throughout GoArea and ClearArea, which is why those steps use it unchecked.
 */
#include "game/worker/CleanerState.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "game/character/Character.h"
#include "game/character/CharacterSimpleAgent.h"
#include "game/cinema/ClearableArea.h"
#include "game/points/TimeProggressPoint.h"

namespace game {

void CleanerState::OnCreate() {
    agent = GetComponentInParent<CharacterSimpleAgent>(true);
    character = GetComponentInParent<Character>(true);
    // The base is wherever the node stands at creation, so the cleaner has to be placed there
    // beforehand.
    basePosition = GetNode().Position();
    if (Brush)
        Brush->SetActive(false);
}

void CleanerState::OnEnter(corelib::StateMachine&, std::int32_t) {
    // Only the delay restarts. Status and area are kept, so entering again resumes a walk or a
    // cleaning in progress.
    delay.Start();
}

void CleanerState::OnUpdate(corelib::StateMachine&, std::int32_t) {
    switch (currentStatus) {
        case Status::FindArea:
        case Status::GoBase:
            FindArea();
            break;
        case Status::GoArea:
            WalkToArea();
            break;
        case Status::ClearArea:
            WorkArea();
            break;
    }
}

ClearableArea* CleanerState::GetAvailableClearableArea() const {
    const engine::Vec3 from = GetNode().Position();
    ClearableArea* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (ClearableArea* area : ClearableAreas) {
        if (!area || !area->IsDirty())
            continue;
        const float distance = glm::distance(from, area->GetNode().Position());
        if (!nearest || distance < nearestDistance) {
            nearest = area;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void CleanerState::FindArea() {
    if (!delay.IsTimeOut(kFindDelay))
        return;
    currentArea = GetAvailableClearableArea();
    if (!currentArea)
        return;
    if (agent)
        agent->SetDestination(currentArea->GetNode().Position());
    currentStatus = Status::GoArea;
}

void CleanerState::WalkToArea() {
    // Tested before the arrival, so the walk is dropped as soon as the space is clean and the
    // brush never appears for it.
    if (!currentArea->IsDirty()) {
        GoBackToBase();
        return;
    }
    // Without an agent the cleaner counts as arrived and starts cleaning from where it stands.
    if (agent && !agent->IsArrived())
        return;
    ShowClearing(true);
    currentStatus = Status::ClearArea;
}

void CleanerState::WorkArea() {
    if (game::TimeProggressPoint* point = currentArea->TimeProggressPoint())
        point->Fill(ClearSpeed, false);
    // Asked after the fill, so when that fill removes the litter, the pose ends and the way back
    // starts in the same update.
    if (currentArea->IsDirty())
        return;
    ShowClearing(false);
    GoBackToBase();
}

void CleanerState::GoBackToBase() {
    currentArea = nullptr;
    if (agent)
        agent->SetDestination(basePosition);
    currentStatus = Status::GoBase;
}

void CleanerState::ShowClearing(bool clearing) {
    if (Brush)
        Brush->SetActive(clearing);
    if (engine::Animator* animator = character ? character->Animator() : nullptr)
        animator->SetBool(kClearingParameter, clearing);
}

}  // namespace game
