#pragma once
// The controller of the start-up scene. Its object survives the scene change; once before its
// first frame it shows the loading panel, waits 1 s, loads the scene "Game" in single mode
// (replacing the start-up scene), waits 0.5 s and hides the panel.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class InitSceneController : public engine::Component {
public:
    static constexpr const char* kGameScene = "Game";
    static constexpr double kWaitBeforeLoad = 1.0;
    static constexpr double kWaitAfterLoad = 0.5;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine LoadGame();
};

}  // namespace game
