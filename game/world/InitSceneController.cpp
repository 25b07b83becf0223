#include "game/world/InitSceneController.h"

#include <memory>

#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace game {

void InitSceneController::OnCreate() {
    Object().MarkSurviveSceneLoads();
}

void InitSceneController::OnStart() {
    StartRoutine(LoadGame());
}

engine::Routine InitSceneController::LoadGame() {
    // The loading panel opens here once the UI library provides one.
    co_await engine::Wait(kWaitBeforeLoad);
    // Stands in for the scene loader's routine: the same single-mode load, awaited to its end.
    std::shared_ptr<const engine::SceneLoadOperation> load =
        engine::SceneManager::LoadSceneAsync(kGameScene, engine::LoadSceneMode::Single);
    if (load)
        co_await engine::Until([&load] { return load->IsDone(); });
    co_await engine::Wait(kWaitAfterLoad);
    // ...and closes here.
}

}  // namespace game
