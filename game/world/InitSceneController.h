#pragma once
// The controller of the start-up scene. Its object survives the scene change; once before its
// first frame it opens the loading panel, waits 1 s, loads the scene "Game" in single mode
// through the scene loader (replacing the start-up scene) and waits for that to finish, waits
// 0.5 s and closes the panel. Without a loader nothing is loaded; without a panel nothing shows.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace uikit {
class SceneLoader;
class UIPanel;
}  // namespace uikit

namespace game {

class InitSceneController : public engine::Component {
public:
    static constexpr const char* kGameScene = "Game";
    static constexpr double kWaitBeforeLoad = 1.0;
    static constexpr double kWaitAfterLoad = 0.5;

    // Scene data; both survive the scene change with the controller.
    uikit::UIPanel* SceneLoaderPanel = nullptr;
    uikit::SceneLoader* SceneLoader = nullptr;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine LoadGame();
};

}  // namespace game
