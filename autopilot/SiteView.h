#pragma once
// The autopilot's eyes: looks over every loaded scene and writes what a player sees into a
// Situation. Pads are found by what stands on them (an unlock point to pay, a source to take
// from, a receiver to hand over to, a progress point to work) or what they buy (an upgrade
// board's display), piles by the money lying on them, the mission's goals by its arrows, the cars
// that may still order by the spaces they are headed for. Nothing is listed by name, so the look
// follows the site as it grows. It only reads the game.
#include <cstdint>
#include <vector>

#include "autopilot/SceneLists.h"
#include "autopilot/Situation.h"
#include "engine/math/Types.h"
#include "game/points/StopPoint.h"
#include "game/unlock/UpgradeableValueDisplay.h"
#include "game/world/Arrow3D.h"

namespace game {
class ItemStackGrid;
}  // namespace game

namespace autopilot {

class SiteView {
public:
    // How near an arrow's target a station must lie to be the mission's (an arrow hovers over
    // a pad, or over the place a pad belongs to).
    static constexpr float kArrowReach = 3.0f;
    // Stations this much farther from an arrow's target than the nearest share its place.
    static constexpr float kSharedPlace = 0.5f;

    // Fills `situation` from the scenes as they are now.
    void Look(Situation& situation);
    // Where the live mission arrows point, as of the last Look.
    const std::vector<engine::Vec3>& ArrowTargets() const { return arrowTargets; }

    // The HUD's money: the bag's count.
    static std::int32_t BagMoney();
    // The avatar's position; the origin without an avatar.
    static engine::Vec3 AvatarPosition();

private:
    void FindArrowTargets();
    static void LookAtAvatar(Situation& situation);
    void AddPad(game::StopPoint& pad, Situation& situation);
    // The upgrade board's display that `pad` buys for; null when none.
    const game::UpgradeableValueDisplay* UpgradeOf(const game::StopPoint& pad);
    static void AddPile(game::ItemStackGrid& grid, Situation& situation);
    void MarkMission(Situation& situation) const;
    static void LookAtCars(Situation& situation);

    // The pads, the mission's arrows and the upgrade board's displays.
    SceneLists<game::StopPoint, game::Arrow3D, game::UpgradeableValueDisplay> shown;
    std::vector<engine::Vec3> arrowTargets;
};

}  // namespace autopilot
