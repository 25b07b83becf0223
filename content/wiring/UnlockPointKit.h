#pragma once
// The unlock points of the site as every builder of them makes them: a point under the world
// object on its own pay pad, with its price, level and progress bar on a board lying beside it
// and a required-level sign, and the unlockable object it builds on a place (one variant per
// level).
#include <string>
#include <vector>

#include "content/site/SitePlaces.h"
#include "engine/math/Types.h"
#include "game/unlock/UnlockPointLevelInfo.h"

namespace engine {
class Node;
class SceneObject;
}  // namespace engine

namespace game {
class UnlockPoint;
class UnlockableObject;
}  // namespace game

namespace content {

class UnlockPointKit {
public:
    // Boards lie just beside their pads, towards the camera's far side, above the painted lines.
    static inline const engine::Vec3 kBoardOffset{0.0f, 0.12f, 1.5f};
    static inline const engine::Vec2 kBoardSize{220.0f, 150.0f};
    static constexpr int kPriceFont = 56;
    static constexpr int kSmallFont = 34;

    // A point named after `key` under `world` at `position`, with its pad and boards.
    static game::UnlockPoint& AddPoint(engine::Node& world, const std::string& key,
                                       const engine::Vec3& position,
                                       std::vector<game::UnlockPointLevelInfo> levels,
                                       bool defaultActive);
    // The pad, the price board and the required-level sign of a point.
    static void BuildPointParts(game::UnlockPoint& point);
    // The place becomes what the point builds: hidden until its first level is paid, then one
    // variant per level. With `looks`, its placeholder stands in for it until then, the first
    // level's look is the body that pops in and each later level's look adds to those before;
    // without, the variants are empty (the place's own parts are what is built).
    static game::UnlockableObject& MakeUnlockable(engine::SceneObject& place,
                                                  game::UnlockPoint& point,
                                                  const SitePlaces::BuildLooks* looks = nullptr);
    // Name of the object under an unlockable's place whose burst of sparkles and chime mark
    // each pop of its show.
    static constexpr const char* kBuildEffectName = "Build Effect";
    // The burst and the chime of `unlockable`'s show, made once and played at each pop (its
    // OnUnlockEvent), where its first level's look stands.
    static void AddBuildEffect(game::UnlockableObject& unlockable);
    // Sets `unlockable` up with `looks`: the placeholder shown while it is not built, the
    // levels' looks as its first variants (which then stack) and the first one as its body.
    static void UseLooks(game::UnlockableObject& unlockable, const SitePlaces::BuildLooks& looks);
    // The object of variant `level` (from 0) of `unlockable`'s place: the look of that level,
    // or a new empty "Level i" under the place when `looks` has none.
    static engine::SceneObject& VariantObject(engine::SceneObject& place, size_t level,
                                              const SitePlaces::BuildLooks* looks);
};

}  // namespace content
