#include "autopilot/AutopilotPlayer.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/world/GameController.h"
#include "game/world/LevelUpPanel.h"
#include "uikit/panel/UIManager.h"
#include "uikit/panel/UIPanel.h"
#include "uikit/widgets/AnimatedButton.h"

namespace autopilot {

void AutopilotPlayer::BeforeFrame(double now) {
    // A key press is a down and, a frame later, an up.
    if (backKeyDown) {
        engine::Input::SetKeyState(engine::Key::Escape, false);
        backKeyDown = false;
    }
    if (now >= nextLook) {
        nextLook = now + kLookInterval;
        Decide();
    }
    steering.Steer(now);
}

void AutopilotPlayer::Decide() {
    view.Look(situation);
    job = JobChooser::Choose(situation, working);
    switch (job.What) {
        case Job::Action::CollectReward:
            steering.Stop();
            PressCollect();
            return;
        case Job::Action::Idle:
            working = nullptr;
            steering.Stop();
            if (OtherWindowOpen()) {
                engine::Input::SetKeyState(engine::Key::Escape, true);
                backKeyDown = true;
            }
            return;
        case Job::Action::Work:
            break;
    }
    const Station& station = situation.Stations[job.Station];
    working = station.Identity;
    steering.SetGoal(station.Position);
}

void AutopilotPlayer::PressCollect() {
    const game::GameController* game = game::GameController::Instance();
    if (!game || !game->levelUpPanel)
        return;
    // The window's one button is its reward button; a player taps it, which clicks it.
    if (auto* button = game->levelUpPanel->Object().GetComponentInChildren<uikit::AnimatedButton>())
        button->OnClick().Invoke();
}

bool AutopilotPlayer::OtherWindowOpen() {
    const uikit::UIManager* manager = uikit::UIManager::Existing();
    const game::GameController* game = game::GameController::Instance();
    if (!manager)
        return false;
    for (const uikit::UIPanel* panel : manager->ActivePanels)
        if (!game || !game->levelUpPanel || &panel->Object() != &game->levelUpPanel->Object())
            return true;
    return false;
}

}  // namespace autopilot
