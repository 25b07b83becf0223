#pragma once
// The loading screen's loader: loads a scene in the background and reports its progress, 0 to 1,
// to onProggressChangedEvent once per frame. It sits on the loading panel but neither opens nor
// closes it: the caller does, and paces the screen too (no minimum display time here).
//
// Following a load: 0 first; then, each frame until the load is done, the load's own progress
// divided by 0.9 (the runtime's progress stops at 0.9 until the scene is in) and limited to
// [0, 1]. Nothing more is sent once the load is done, so a load done within one frame reports
// only 0. An unknown scene reports 0 and ends.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneManager.h"

namespace uikit {

class UIPanel;

class SceneLoader : public engine::Component {
public:
    using Callback = std::function<void()>;

    // The share of a load's progress that the runtime reports while the scene is still loading.
    static constexpr float kLoadingProgress = 0.9f;

    // Scene data: receives each progress value.
    engine::Event<float> onProggressChangedEvent;

    // The loading panel on the same object, if there is one.
    UIPanel* Panel() const { return panel; }

    // Start a routine of the loader that follows the load to its end, then calls onLoad (if
    // given); they return at once.
    void Load(int sceneIndex, engine::LoadSceneMode mode, Callback onLoad = {});
    void Load(std::string_view sceneName, engine::LoadSceneMode mode, Callback onLoad = {});
    // Starts the load now and returns the routine that follows it, for another routine to await.
    engine::Routine LoadCoroutine(int sceneIndex, engine::LoadSceneMode mode);
    engine::Routine LoadCoroutine(std::string_view sceneName, engine::LoadSceneMode mode);

    void SetProgress(float progress) { onProggressChangedEvent.Invoke(progress); }

protected:
    void OnCreate() override;

private:
    // Takes a handle: a routine awaited by another component's routine may outlive the loader.
    static engine::Routine Follow(engine::Handle<SceneLoader> self,
                                  std::shared_ptr<const engine::SceneLoadOperation> operation);
    static engine::Routine FollowThenCall(engine::Routine load, Callback onLoad);

    UIPanel* panel = nullptr;
};

}  // namespace uikit
