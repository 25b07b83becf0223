/*
 * Drives the chain from one stored number, the mission index, which is also the save state.
 * OnStart brings the index into range and StartMission picks the mission there; OnFrame then
 * updates it and hands over to NextMission when it is complete. Finished and skipped missions both
 * leave through FinishCurrent, so each gets OnCompleted and a saved step forward.
 */
#include "game/mission/WorldMissionController.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "corelib/save/SaveSchedule.h"
#include "engine/services/Application.h"
#include "game/data/WorldData.h"
#include "game/data/WorldDataController.h"
#include "game/world/GameController.h"

namespace game {

WorldMissionData& WorldMissionController::CurrentData() const {
    WorldDataController* world = WorldDataController::Instance();
    assert(world && "WorldMissionController needs a WorldDataController in the scene");
    // With asserts compiled out, the fallback keeps the chain running on an index that lives no
    // longer than this controller.
    return world ? world->Data().MissionData : detachedData;
}

bool WorldMissionController::IsCompleted() const {
    return CurrentData().MissionIndex >= static_cast<int>(missions.size());
}

void WorldMissionController::OnCreate() {
    instance = this;
    GameController::SetMissionFocus(this);
}

void WorldMissionController::OnStart() {
    HoldIndexInChain();
    StartMission();
}

void WorldMissionController::HoldIndexInChain() {
    const int count = static_cast<int>(missions.size());
    std::int32_t& index = CurrentData().MissionIndex;
    if (index == 0 && engine::Application::IsDevelopmentMode())
        index = StartLevel;
    // Clamping comes after StartLevel is applied, so that value is held in range too: with 3
    // missions, 7 becomes 3, which IsCompleted reads as a finished chain.
    index = std::clamp(index, 0, count);
}

void WorldMissionController::StartMission() {
    // Each skip raises the index by one, so the loop ends at the latest when it reaches the number
    // of missions.
    while (!IsCompleted()) {
        WorldMissionType& mission = *missions[static_cast<size_t>(CurrentData().MissionIndex)];
        currentMission = &mission;
        mission.ResetMission();
        mission.OnStart();
        if (mission.Missing().empty()) {
            mission.Focus();
            return;
        }
        // Warn first: the message prints the index that FinishCurrent is about to raise.
        WarnSkipped(mission);
        FinishCurrent();
    }
}

void WorldMissionController::NextMission() {
    if (!currentMission)
        return;
    FinishCurrent();
    // Counted here rather than in FinishCurrent, which skipped missions also pass through.
    ++completedThisRun;
    StartMission();
}

void WorldMissionController::FinishCurrent() {
    currentMission->OnCompleted();
    currentMission = nullptr;
    ++CurrentData().MissionIndex;
    corelib::SaveSchedule::RequestSave();
}

void WorldMissionController::WarnSkipped(const WorldMissionType& mission) const {
    std::fprintf(stderr, "warning: mission %d (%s) is skipped: there is no %s\n",
                 CurrentData().MissionIndex, mission.KindName(), mission.Missing().c_str());
}

void WorldMissionController::OnFrame() {
    if (!currentMission)
        return;
    currentMission->OnUpdate();
    if (currentMission->IsCompleted())
        NextMission();
}

void WorldMissionController::FocusCurrentMission() {
    if (currentMission)
        currentMission->Focus();
}

void WorldMissionController::OnDestroyed() {
    // A later controller may have taken over either registration, so each is cleared only if it
    // still points here.
    if (instance == this)
        instance = nullptr;
    if (GameController::MissionFocus() == this)
        GameController::SetMissionFocus(nullptr);
}

}  // namespace game
