/*
 * Turns what is on screen into a stick direction and button or key presses. Each frame releases a
 * held back key, takes a new decision if a look is due, and steers towards the goal last set. A
 * decision deals with an open window, refreshes the shared situation, strikes out stations given
 * up on, asks JobChooser for a job and hands that station's place to the steering. The worked
 * station is remembered by identity from look to look, which is how the player notices that it is
 * stuck there.
 */
#include "autopilot/AutopilotPlayer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "content/hud/HudWindows.h"
#include "engine/input/Input.h"
#include "engine/nav/NavGrid.h"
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
        Decide(now);
    }
    steering.Steer(now);
}

void AutopilotPlayer::Decide(double now) {
    // Another window holds the avatar until it is closed: a choice of film type is made (the
    // last, the dearest film), any other window is closed with the back key.
    if (const uikit::UIPanel* window = OtherWindow(); window && !PressSelect(*window)) {
        engine::Input::SetKeyState(engine::Key::Escape, true);
        backKeyDown = true;
    }
    // The order matters: the money memory reads the fresh Money and writes SinceMoneyIn, which the
    // CashIn rule needs, and Shun must drop stations before Choose returns an index into the list.
    view.Look(situation);
    RememberMoney(now);
    Shun(now);
    const Job job = JobChooser::Choose(situation, working);
    switch (job.What) {
        case Job::Action::CollectReward:
            steering.Stop();
            PressCollect();
            return;
        case Job::Action::Idle:
            working = nullptr;
            steering.Stop();
            return;
        case Job::Action::Work:
            break;
    }
    const Station& station = situation.Stations[job.Station];
    // The stuck clock restarts on a new station, a changed amount or while still walking, so only
    // unbroken standing without effect counts. `working` is updated after this test, which needs
    // the old value.
    if (station.Identity != working || station.Amount != workingAmount || !steering.Arrived()) {
        workingAmount = station.Amount;
        workingSince = now;
    }
    working = station.Identity;
    steering.SetGoal(station.Position, Approach(station));
}

void AutopilotPlayer::RememberMoney(double now) {
    // Compared with the last look, not with the highest count: after 100, 40, 55 the step to 55
    // counts as money coming in, though 100 was seen before.
    if (situation.Money > moneySeen)
        moneyInAt = now;
    moneySeen = situation.Money;
    situation.SinceMoneyIn = now - moneyInAt;
}

void AutopilotPlayer::Shun(double now) {
    std::erase_if(shunned, [now](const Shunned& entry) { return entry.Until <= now; });
    if (working && now - workingSince >= kGiveUpSeconds) {
        shunned.push_back({working, now + kShunSeconds});
        working = nullptr;
    }
    // Matched by identity, since erasing shifts the indexes of the stations behind.
    std::erase_if(situation.Stations, [this](const Station& station) {
        return std::any_of(shunned.begin(), shunned.end(), [&station](const Shunned& entry) {
            return entry.Identity == station.Identity;
        });
    });
}

std::optional<engine::Vec3> AutopilotPlayer::Approach(const Station& target) const {
    if (target.Kind != StationKind::Take)
        return {};
    // Sources hand out goods to whoever runs across them: come in through the nearest point
    // that stands clear of every other source, so the column fills with what was asked for.
    const auto flat = [](const engine::Vec3& a, const engine::Vec3& b) {
        return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
    };
    std::optional<engine::Vec3> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < kApproachDirections; ++i) {
        // Eight directions, 45 degrees apart: i = 2 points along +z, 2.5 from the target.
        const float angle = 6.2831853f * static_cast<float>(i) / kApproachDirections;
        const engine::Vec3 via =
            target.Position +
            engine::Vec3(std::cos(angle), 0.0f, std::sin(angle)) * kApproachDistance;
        const bool clear = std::none_of(
            situation.Stations.begin(), situation.Stations.end(), [&](const Station& other) {
                // The target itself is left out, as each point lies 2.5 from it and would fail the
                // 3.5 clearance. With another source 3 away along +x, the +x point is 0.5 from it
                // and is refused, while the -x point is 5.5 away and clear.
                return other.Kind == StationKind::Take && other.Identity != target.Identity &&
                       flat(other.Position, via) < kApproachClearance;
            });
        const float distance = flat(via, situation.Avatar);
        if (clear && distance < bestDistance && engine::NavGrid::Instance().IsWalkable(via)) {
            bestDistance = distance;
            best = via;
        }
    }
    // Empty when no direction qualifies; the goal is then set without a point to come in through.
    return best;
}

void AutopilotPlayer::PressCollect() {
    const game::GameController* game = game::GameController::Instance();
    if (!game || !game->levelUpPanel)
        return;
    // The window's one button is its reward button; a player taps it, which clicks it.
    if (auto* button = game->levelUpPanel->Object().GetComponentInChildren<uikit::AnimatedButton>())
        button->OnClick().Invoke();
}

const uikit::UIPanel* AutopilotPlayer::OtherWindow() {
    const uikit::UIManager* manager = uikit::UIManager::Existing();
    const game::GameController* game = game::GameController::Instance();
    if (!manager)
        return nullptr;
    // The level-up window is skipped because the CollectReward job answers it; the back key must
    // not go to it.
    for (const uikit::UIPanel* panel : manager->ActivePanels)
        if (!game || !game->levelUpPanel || &panel->Object() != &game->levelUpPanel->Object())
            return panel;
    return nullptr;
}

bool AutopilotPlayer::PressSelect(const uikit::UIPanel& window) {
    std::vector<uikit::AnimatedButton*> buttons;
    window.Object().GetComponentsInChildren(buttons);
    uikit::AnimatedButton* last = nullptr;
    for (uikit::AnimatedButton* button : buttons)
        if (button->Object().Name() == content::HudWindows::kSelectButtonName)
            last = button;
    if (last)
        last->OnClick().Invoke();
    return last != nullptr;
}

}  // namespace autopilot
