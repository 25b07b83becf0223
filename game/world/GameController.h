#pragma once
// The scene-wide game manager (execution order -100): money, the player's level and stars, 3D
// arrows and short info lines, and a front for the item pieces (ItemPieces, on the same object),
// which take pieces from the pool and send them as timed series.
//
// A star award has two paths, always called with the same count: the data path
// (AddStarsForData) changes the stored level and stars at once and sends the analytics
// reports; the display path (AddStarsForDisplays) raises the shown stars and level as the
// award's stars land on the level bar. The requirement compared is always that of the shown
// level. A level's start is reported once: when the game starts on a level whose start the
// level record does not mark as reported yet, and when a level is completed, for the next.
//
// The display path flies the award's stars to the level bar (ItemParticleSpawner); each star
// that lands raises the shown stars and redraws the bar, and the star that completes the shown
// level raises it and opens the level-up window. A scene without the spawner or the level bar
// lands every star at once, in the same order.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/item/ItemPieces.h"

namespace corelib {
class SceneObjectPool;
}
namespace engine {
class SceneObject;
}
namespace uikit {
class AnimatedInfoPanel;
class Joystick;
}  // namespace uikit

namespace game {

class Arrow3D;
class IItemReceiver;
class IMissionFocus;
class ItemObject;
class ItemParticleSpawner;
class LevelDisplay;
class LevelUpPanel;
class WorldLeveData;

class GameController : public engine::Component {
public:
    static constexpr int kExecutionOrder = -100;
    static constexpr int kTargetFrameRate = 60;
    // Game seconds between two pieces of one sending routine.
    static constexpr double kPieceInterval = ItemPieces::kPieceInterval;
    // Stars the debug key awards on both paths.
    static constexpr std::int32_t kDebugKeyStars = 25;
    // The reward show's label, filled with the stars of the award.
    static constexpr const char* kStarCountFormat = "+{0}";

    using OnSpawnItem = ItemPieces::OnSpawnItem;

    // itemPieces: the item pieces this controller fronts for, a component of the same object.
    explicit GameController(ItemPieces& itemPieces);

    // The live controller (a later one replaces an earlier one); null when there is none.
    static GameController* Instance() { return instance; }

    // Scene data.
    bool isCreativeMode = false;
    // The item pieces' pool (ItemPieces::itemPool itself, set through either name).
    corelib::SceneObjectPool*& itemPool;
    engine::ObjectTemplate starParticle;
    engine::ObjectTemplate arrow3DPrefab;
    engine::ObjectTemplate pozitiveAnimatedInfoText;
    engine::ObjectTemplate negativeAnimatedInfoText;
    std::vector<engine::SceneObject*> creativeModeDisableObjects;

    // Scene data of the HUD.
    uikit::Joystick* MovementJoystick = nullptr;
    LevelDisplay* levelDisplay = nullptr;
    ItemParticleSpawner* itemParticleSpawner = nullptr;
    LevelUpPanel* levelUpPanel = nullptr;
    // Host of the info lines; their templates (pozitive/negativeAnimatedInfoText) carry an
    // AnimatedInfo and an AnimatedInfoText on their root.
    uikit::AnimatedInfoPanel* AnimatedInfoPanel = nullptr;

    int ExecutionOrder() const override { return kExecutionOrder; }

    // The switch takes effect only in development mode, our stand-in for the design tool.
    bool IsCreativeMode() const;

    // Level-ups of the data path whose level-up window has not been closed yet.
    int HasLevelUp() const { return hasLevelUp; }
    void SetHasLevelUp(int value) { hasLevelUp = value; }
    // Star awards of the data path whose display has not ended yet.
    int HasStarRewards() const { return hasStarRewards; }
    void SetHasStarRewards(int value) { hasStarRewards = value; }

    // Adds count to the bag's "money" (a negative count takes money away) through
    // BagData::Add: the count stops at 0 and at BagData::kMaxCount.
    void AddMoney(std::int32_t count);
    // A piece from the item pool named itemName, standing for count items, at position; null
    // when none can be had (ItemPieces::Spawn).
    ItemObject* SpawnItem(const engine::Vec3& position, std::string_view itemName,
                          std::int32_t count);
    // A new copy of the arrow template (not pooled); the caller aims it with SetTarget and
    // destroys its object. Null without a template (or, after an assert, when the template
    // builds no Arrow3D on its root).
    Arrow3D* SpawnArrow3D();
    // Sends itemCount items to receiver as at most maxPieces pieces (ItemPieceSplit), one every
    // kPieceInterval game seconds, each handed to onSpawnItem (when given) before it flies.
    // Returns at once; the routine runs on the item pieces (ItemPieces::Send) and ends early
    // when the receiver is destroyed.
    void SendItem(const engine::Vec3& spawnPosition, IItemReceiver& receiver, std::string itemName,
                  std::int32_t itemCount, std::int32_t maxPieces, OnSpawnItem onSpawnItem = {});

    void AddStarsForData(std::int32_t count);
    void AddStarsForDisplays(std::int32_t count);

    // Points the camera at the current mission's goal; for scene events such as a HUD button.
    // Nothing while no mission chain is registered.
    void FocusCurrentMission();
    // The mission chain that FocusCurrentMission reaches (null: none). The chain's controller
    // registers itself when created and clears the entry when destroyed.
    static void SetMissionFocus(IMissionFocus* focus) { missionFocus = focus; }
    static IMissionFocus* MissionFocus() { return missionFocus; }
    // A good-news or bad-news line reading text; nothing without the info-line host.
    void AddPozitiveAnimatedInfoText(std::string_view text);
    void AddNegativeAnimatedInfoText(std::string_view text);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    // One star of the award shown lands on the level bar.
    void LandStar(std::int32_t requirement);
    // The last star of an award shown has landed.
    void EndStarShow();
    void RedrawLevel();
    void RedrawStars();
    void AddAnimatedInfoText(const engine::ObjectTemplate& look, std::string_view text);
    // Creative mode shows an award at once, without the show.
    void ShowStarsAtOnce(WorldLeveData& level, std::int32_t count, std::int32_t requirement);

    // The world record's level data; null (after an assert) when the scene has no world data.
    static WorldLeveData* LevelRecord();
    // Stars the shown level needs; with no level table, kNoTableRequirement.
    static std::int32_t RequirementOfShownLevel();
    // stars + delta, stored or shown, held within 0 and one short of kNoTableRequirement.
    static std::int32_t AddStars(std::int32_t stars, std::int64_t delta);
    // The level index after levelIndex, stored or shown; it stops at the highest one.
    static std::int32_t NextLevelIndex(std::int32_t levelIndex);
    // Reports the start of the stored level, or, when the record says an earlier run reported
    // it, only resumes it, so that its completion names it.
    static void ReportLevelStart(WorldLeveData& level);

    // What a level needs without a level table: more stars than AddStars ever holds.
    static constexpr std::int32_t kNoTableRequirement = std::numeric_limits<std::int32_t>::max();

    static inline GameController* instance = nullptr;
    static inline IMissionFocus* missionFocus = nullptr;

    ItemPieces& pieces;
    int hasLevelUp = 0;
    int hasStarRewards = 0;
};

}  // namespace game
