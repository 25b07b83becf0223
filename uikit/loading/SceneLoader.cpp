/*
 * Turns a scene load into progress events and a final callback. The public overloads differ only
 * in how the scene is named; Load wraps the routine from LoadCoroutine in FollowThenCall, which
 * awaits it before calling back. Follow sends its values through Report, which resolves the handle
 * anew each time, so a loader destroyed between two frames is skipped.
 */
#include "uikit/loading/SceneLoader.h"

#include <algorithm>
#include <utility>

#include "engine/routine/Waits.h"
#include "uikit/panel/UIPanel.h"

namespace uikit {

namespace {

void Report(const engine::Handle<SceneLoader>& loader, float progress) {
    if (SceneLoader* live = loader.Get())
        live->SetProgress(progress);
}

}  // namespace

void SceneLoader::OnCreate() {
    panel = GetComponent<UIPanel>();
}

void SceneLoader::Load(int sceneIndex, engine::LoadSceneMode mode, Callback onLoad) {
    StartRoutine(FollowThenCall(LoadCoroutine(sceneIndex, mode), std::move(onLoad)));
}

void SceneLoader::Load(std::string_view sceneName, engine::LoadSceneMode mode, Callback onLoad) {
    StartRoutine(FollowThenCall(LoadCoroutine(sceneName, mode), std::move(onLoad)));
}

engine::Routine SceneLoader::LoadCoroutine(int sceneIndex, engine::LoadSceneMode mode) {
    return Follow(this, engine::SceneManager::LoadSceneAsync(sceneIndex, mode));
}

engine::Routine SceneLoader::LoadCoroutine(std::string_view sceneName, engine::LoadSceneMode mode) {
    return Follow(this, engine::SceneManager::LoadSceneAsync(sceneName, mode));
}

engine::Routine SceneLoader::Follow(engine::Handle<SceneLoader> self,
                                    std::shared_ptr<const engine::SceneLoadOperation> operation) {
    Report(self, 0.0f);
    // A null operation skips the loop, so the awaiting routine goes on at once and its callback
    // still runs.
    while (operation && !operation->IsDone()) {
        // A raw progress of 0.45 is sent as 0.45 / 0.9 = 0.5.
        Report(self, std::clamp(operation->Progress() / kLoadingProgress, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

engine::Routine SceneLoader::FollowThenCall(engine::Routine load, Callback onLoad) {
    co_await std::move(load);
    if (onLoad)
        onLoad();
}

}  // namespace uikit
