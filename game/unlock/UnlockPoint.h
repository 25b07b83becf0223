#pragma once
// A pay station on the ground of the site. Money flies into it (it is an item receiver; the
// avatar's pay ability sends it) until the price of its current level is paid; then its
// unlockable object builds or upgrades itself in a show, the player earns the level's stars and
// the point hides until something switches it on for its next level.
//
// Progress lives in the world record under Key (UnlockPointData): the money collected toward
// the current level, the levels paid and whether the point is switched on, so a restart resumes
// where the player left. The world controller registers every point under its key and calls
// Init once; it calls UpdateUI of the active points whenever the shown player level changes.
//
// Completing a level: the stored level index rises and the collected money returns to 0 at
// once, and the records are written at the end of the frame; the avatar is frozen, the
// unlockable object plays its show and the pad shrinks away. At the show's end (OnCompleted)
// the stars go to the record (written again), the camera flies back to the avatar, and once it
// is there the navigation is rebuilt, the avatar moves again, the shown stars rise and the point
// hides. A level whose price is 0 or less is complete as soon as the point is switched on (one
// frame later) or anything arrives.
//
// A point whose stored level index has passed its last level has no current level: it takes no
// money, and SetActive leaves it hidden.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/data/UnlockPointData.h"
#include "game/item/IItemReceiver.h"
#include "game/points/ILevelRequirement.h"
#include "game/unlock/PointBase.h"
#include "game/unlock/UnlockPointLevelInfo.h"
#include "game/world/IWorldUnlockPoint.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class TextDisplay;
class UnlockableObjectBase;

class UnlockPoint : public PointBase,
                    public IItemReceiver,
                    public IWorldUnlockPoint,
                    public ILevelRequirement {
public:
    // Game seconds the pad takes to shrink away once a level is paid.
    static constexpr float kBodyShrinkDuration = 0.25f;
    // The level label from the second level on, filled with the level number.
    static constexpr const char* kCurrentLevelFormat = "Level {0}";

    // Scene data.
    std::string Key;
    // Switched on at start while none of its levels has been paid.
    bool DefaultActive = false;
    // What the point builds and upgrades; a payable point needs one, since its show is what
    // ends the level.
    UnlockableObjectBase* UnlockableObject = nullptr;
    std::vector<UnlockPointLevelInfo> Levels;
    engine::Image* ProggressBar = nullptr;
    TextDisplay* PriceText = nullptr;
    engine::Text* CurrentLevelText = nullptr;
    engine::Text* RequiredLevelText = nullptr;
    // Price, bar and level label: shown while the required player level is reached.
    engine::SceneObject* unlockUI = nullptr;
    // The required-level sign: shown while it is not.
    engine::SceneObject* lockUI = nullptr;
    // The visible pad.
    engine::SceneObject* Body = nullptr;

    // Switches the point on (stored too), shows it and refreshes its UI; nothing when it is on
    // already or has no level left.
    void SetActive() override;

    // Item receiver: the money still wanted, of any kind; available while switched on with its
    // level requirement reached.
    std::int32_t RequirementItemCount() const override;
    const ItemType* RequirementItemType() const override;
    bool IsItemReceiverAvailable() const override;
    engine::Node& ItemReceiverTransform() override;
    void OnItemReceivedStart(ItemObject& item) override;
    // Books the money and completes the level once it is paid in full. The piece is left to
    // its sender.
    void OnItemReceivedEnd(ItemObject& item) override;

    // The price of the current level minus the money collected; 0 without a current level.
    virtual std::int32_t RemainingPrice() const;
    // Lock sign or price, level label, price text and bar for the level the player has now.
    void UpdateUI() override;
    virtual void UpdatePriceUI();

    // Called once by the world controller after registering the point: holds the stored level
    // index within the level list (one warning line when it has passed its end: every level
    // paid is as far as it goes), binds the unlockable object, then switches the point on when
    // it is stored on (or is new with DefaultActive) and hides it otherwise.
    void Init() override;
    const std::string& PointKey() const override { return Key; }
    // Switched on in this run.
    bool IsActive() const override { return isActive; }
    // The stored player level reaches what the current level requires.
    bool IsReachedLevel() const override;

    // The avatar stepped onto / off the pad (scene events of its stop point): the required-
    // level popup is shown while the requirement is not reached, and always hidden on exit.
    void OnEnter();
    void OnExit();
    // Called by the unlockable object at the end of its show.
    void OnCompleted();

    // The stored record, found or created in the world record on first use.
    UnlockPointData& PointData() const;
    // The row of the stored level index; null once every level is paid.
    const UnlockPointLevelInfo* CurrentLevelInfo() const;
    // Share of the current price paid.
    float Proggress() const;
    // At least one level has been paid.
    bool IsUnlock() const { return PointData().LevelIndex > 0; }
    // The show of a paid level runs.
    bool IsProcessing() const { return stage != Stage::Idle; }

protected:
    void OnDestroyed() override;

private:
    // Idle; the unlockable object's show runs; the camera flies back to the avatar after it.
    enum class Stage { Idle, Show, Returning };

    void HoldLevelIndexInLevels();
    bool IsLevelPaid() const;
    // Completes the current level when it is paid and no show runs.
    void TryComplete();
    void CompleteLevel();
    void ShrinkBody();
    void HideAfterShrink();
    // The camera is back on the avatar after the show.
    void FinishCompletion();
    void FreezeAvatar();
    void ReleaseAvatar();
    engine::Routine CompleteFreeLevel();

    mutable UnlockPointData* pointData = nullptr;
    // Stands in for the world record in a scene without one (a scene-data fault, asserted).
    mutable UnlockPointData detachedData;
    bool isActive = false;
    Stage stage = Stage::Idle;
    // SetActive came while a show ran: the point is switched on once the show has ended.
    bool activateAfterShow = false;
    std::int32_t incomingItemCount = 0;
    std::int32_t stars = 0;
    // The running show froze the avatar, so it releases it exactly once.
    bool isAvatarFrozen = false;
};

}  // namespace game
