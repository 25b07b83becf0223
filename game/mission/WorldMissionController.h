#pragma once
// The mission chain: an ordered list of missions, of which the one at the world record's
// MissionIndex runs. Each frame the running mission updates; once it is complete the next one
// starts in the same frame, and after the last one the controller idles. Each completion asks
// for the records to be written at once, so the chain resumes where it stopped; the mission
// that was running when the game closed starts again from its OnStart.
//
// A mission that finds nothing under a key, path or name it was given cannot run: it is
// skipped with one warning line naming it and what was missing, and the chain goes on, so a
// fault in the scene data never ends the game's guidance for good.
//
// The controller owns its missions. It registers with the game controller as the target of
// GameController::FocusCurrentMission.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/data/WorldMissionData.h"
#include "game/mission/WorldMissionType.h"
#include "game/world/IMissionFocus.h"

namespace game {

class WorldMissionController : public engine::Component, public IMissionFocus {
public:
    // The live controller (a later one replaces an earlier one); null when there is none.
    static WorldMissionController* Instance() { return instance; }

    // Scene data. StartLevel: the index to start from in development mode (our stand-in for
    // the design tool) when the stored index is 0; ignored otherwise.
    int StartLevel = 0;
    std::vector<std::unique_ptr<WorldMissionType>> missions;

    // The world record's mission entry (a detached one, after an assert, without a world
    // record).
    WorldMissionData& CurrentData() const;
    // The running mission; null before the start and once the chain is done.
    WorldMissionType* CurrentMission() const { return currentMission; }
    // The stored index has passed the last mission.
    bool IsCompleted() const;
    // Missions completed in this run (skipped ones not counted).
    int CompletedThisRun() const { return completedThisRun; }

    // Starts the mission at the stored index (ResetMission, OnStart, Focus), skipping those
    // that cannot run; nothing once the chain is done.
    void StartMission();
    // The running mission is complete: OnCompleted, the index moves on and is saved, and the
    // next mission starts at once.
    void NextMission();

    // IMissionFocus: the running mission's Focus; nothing without one.
    void FocusCurrentMission() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // OnCompleted of the current mission, then index + 1, saved at once.
    void FinishCurrent();
    // The stored index held within 0 … number of missions; in development mode a stored 0
    // becomes StartLevel.
    void HoldIndexInChain();
    void WarnSkipped(const WorldMissionType& mission) const;

    static inline WorldMissionController* instance = nullptr;

    mutable WorldMissionData detachedData;
    WorldMissionType* currentMission = nullptr;
    int completedThisRun = 0;
};

}  // namespace game
