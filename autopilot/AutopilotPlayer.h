#pragma once
// The autopilot player: before every frame it decides what to do from what the screen shows
// (SiteView, JobChooser) and does it with the player's own inputs only: the stick's direction
// (Steering), the level-up window's button, a film type's choose button, and the back key for
// any other window that opens.
// It looks again every kLookInterval game seconds; between looks it keeps steering.
#include <cstdint>
#include <optional>
#include <vector>

#include "autopilot/JobChooser.h"
#include "autopilot/SiteView.h"
#include "autopilot/Situation.h"
#include "autopilot/Steering.h"

namespace uikit {
class UIPanel;
}

namespace autopilot {

class AutopilotPlayer {
public:
    static constexpr double kLookInterval = 0.25;
    // A source is walked up to through a point this far from it, in one of these directions.
    static constexpr float kApproachDistance = 2.5f;
    static constexpr int kApproachDirections = 8;
    // How far from every other source that point must lie.
    static constexpr float kApproachClearance = 3.5f;
    // A station at which nothing changes for this long with the avatar standing there is given
    // up on for kShunSeconds, as a player would try something else.
    static constexpr double kGiveUpSeconds = 10.0;
    static constexpr double kShunSeconds = 60.0;

    // Call before each frame of game time `now`.
    void BeforeFrame(double now);

    const SiteView& View() const { return view; }

private:
    void Decide(double now);
    // Keeps in mind how long the HUD's money count has not gone up, as a player does.
    void RememberMoney(double now);
    std::optional<engine::Vec3> Approach(const Station& target) const;
    // Forgets the stations given up on, and gives up on the one worked when it stays stuck.
    void Shun(double now);

    struct Shunned {
        const void* Identity = nullptr;
        double Until = 0.0;
    };
    static void PressCollect();
    // An open window other than the level-up window; null when there is none.
    static const uikit::UIPanel* OtherWindow();
    // Presses the last choose button of `window`; false when it has none.
    static bool PressSelect(const uikit::UIPanel& window);

    SiteView view;
    Situation situation;
    Steering steering;
    const void* working = nullptr;
    // What the worked station showed when it last changed, and when.
    std::int32_t workingAmount = 0;
    double workingSince = 0.0;
    std::vector<Shunned> shunned;
    // The money count seen at the last look, and when it last went up.
    std::int32_t moneySeen = 0;
    double moneyInAt = 0.0;
    double nextLook = 0.0;
    bool backKeyDown = false;
};

}  // namespace autopilot
