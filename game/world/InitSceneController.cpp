/*
 * Runs the start-up sequence as one routine begun in OnStart, with a pause on both sides of the
 * load.
 */
#include "game/world/InitSceneController.h"

#include "engine/routine/Waits.h"
#include "engine/scene/SceneObject.h"
#include "uikit/loading/SceneLoader.h"
#include "uikit/panel/UIPanel.h"

namespace game {

void InitSceneController::OnCreate() {
    // A single-mode load would otherwise destroy this object, and LoadGame could not go on to
    // close the panel.
    Object().MarkSurviveSceneLoads();
}

void InitSceneController::OnStart() {
    StartRoutine(LoadGame());
}

engine::Routine InitSceneController::LoadGame() {
    if (SceneLoaderPanel)
        SceneLoaderPanel->Open(0.0f);
    co_await engine::Wait(kWaitBeforeLoad);
    if (SceneLoader)
        co_await SceneLoader->LoadCoroutine(kGameScene, engine::LoadSceneMode::Single);
    co_await engine::Wait(kWaitAfterLoad);
    if (SceneLoaderPanel)
        SceneLoaderPanel->Close(0.0f);
}

}  // namespace game
