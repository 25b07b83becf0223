/*
 * Runs a point's cycle: switch on, collect, complete, show, return. Arriving money is booked in
 * the stored record, and TryComplete starts CompleteLevel once the price is met and no show runs.
 * The unlockable object then calls OnCompleted, and the camera's return leads to FinishCompletion.
 * The stage field guards this path: outside Idle, further completions are held back and SetActive
 * is postponed. Price, requirement and stars are all looked up through the stored level index, so
 * raising it switches them to the next level together.
 */
#include "game/unlock/UnlockPoint.h"

#include <cassert>
#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "corelib/core/Extentions.h"
#include "corelib/save/SaveSchedule.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/GameCamera.h"
#include "game/character/CharacterController.h"
#include "game/data/SaturatingCounter.h"
#include "game/data/WorldDataController.h"
#include "game/item/ItemObject.h"
#include "game/ui/RequiredLevelInfoPopup.h"
#include "game/ui/TextDisplay.h"
#include "game/unlock/UnlockableObjectBase.h"
#include "game/world/GameController.h"
#include "game/world/WorldController.h"

namespace game {

namespace {

// The player's stored level index, the one unlock requirements are measured against.
std::int32_t StoredPlayerLevelIndex() {
    const WorldDataController* worldData = WorldDataController::Instance();
    // Without a world record the player counts as index 0, which is level 1.
    return worldData ? worldData->Data().LevelData.LevelIndex : 0;
}

}  // namespace

void UnlockPoint::Init() {
    // Must precede the unlockable object's Init, which is handed this point and may read the level
    // index.
    HoldLevelIndexInLevels();
    if (UnlockableObject)
        UnlockableObject->Init(*this);
    const UnlockPointData& data = PointData();
    // DefaultActive counts only at level index 0; after the first paid level, the stored flag
    // alone decides.
    if (data.IsActive || (DefaultActive && data.LevelIndex == 0))
        SetActive();
    if (!isActive)
        Object().SetActive(false);
}

void UnlockPoint::HoldLevelIndexInLevels() {
    UnlockPointData& data = PointData();
    const auto levelCount = static_cast<std::int32_t>(Levels.size());
    // An index equal to the level count is valid and means every level is paid. With 3 levels, 3
    // stays and 5 becomes 3.
    if (data.LevelIndex <= levelCount)
        return;
    std::fprintf(stderr,
                 "warning: unlock point \"%s\" is stored at level index %d but has %d levels; "
                 "using %d\n",
                 Key.c_str(), data.LevelIndex, levelCount, levelCount);
    data.LevelIndex = levelCount;
}

void UnlockPoint::SetActive() {
    if (isActive)
        return;
    if (!CurrentLevelInfo())
        return;
    if (IsProcessing()) {
        // The object is hidden when the running show ends; the point comes back after that.
        activateAfterShow = true;
        return;
    }
    isActive = true;
    PointData().IsActive = true;
    Object().SetActive(true);
    UpdateUI();
    // Covers free levels and also a level whose price was met by money that landed while the
    // previous show ran.
    if (IsLevelPaid())
        StartRoutine(CompleteFreeLevel());
}

engine::Routine UnlockPoint::CompleteFreeLevel() {
    // Not inside SetActive: that may run while the scene is still being made, before the
    // unlockable object and the camera are ready for a show.
    co_await engine::NextFrame();
    TryComplete();
}

std::int32_t UnlockPoint::RequirementItemCount() const {
    // Money in flight is already subtracted, so senders do not send too much. With a price of 100,
    // 30 collected and 20 on its way, 50 is wanted; when the 20 lands, the collected sum is 50 and
    // the answer is still 50.
    return RemainingPrice() - incomingItemCount;
}

const ItemType* UnlockPoint::RequirementItemType() const {
    return nullptr;
}

bool UnlockPoint::IsItemReceiverAvailable() const {
    return isActive && IsReachedLevel();
}

engine::Node& UnlockPoint::ItemReceiverTransform() {
    return GetNode();
}

void UnlockPoint::OnItemReceivedStart(ItemObject& item) {
    incomingItemCount += item.Count;
}

void UnlockPoint::OnItemReceivedEnd(ItemObject& item) {
    // Booked in the record before the in-flight count drops, and added with saturation so that a
    // huge sum cannot overflow. The price display is refreshed before TryComplete, which may move
    // the record on to the next level.
    PointData().CollectedPrice = SaturatingCounter::Add(PointData().CollectedPrice, item.Count);
    incomingItemCount -= item.Count;
    UpdatePriceUI();
    TryComplete();
}

std::int32_t UnlockPoint::RemainingPrice() const {
    const UnlockPointLevelInfo* info = CurrentLevelInfo();
    return info ? info->RequiredPrice - PointData().CollectedPrice : 0;
}

void UnlockPoint::UpdateUI() {
    const UnlockPointLevelInfo* info = CurrentLevelInfo();
    if (!info)
        return;
    const bool reached = IsReachedLevel();
    if (unlockUI)
        unlockUI->SetActive(reached);
    if (lockUI)
        lockUI->SetActive(!reached);
    if (!reached) {
        if (RequiredLevelText)
            RequiredLevelText->SetText(std::to_string(info->RequiredLevel));
        // A locked point shows only the required level, so price, bar and level label keep their
        // old content until the level is reached.
        return;
    }
    const std::int32_t levelIndex = PointData().LevelIndex;
    // The index counts from 0 and the label from 1: index 1 reads "Level 2", and index 0 sets no
    // label.
    if (levelIndex > 0 && CurrentLevelText)
        CurrentLevelText->SetText(fmt::format(kCurrentLevelFormat, levelIndex + 1));
    UpdatePriceUI();
}

void UnlockPoint::UpdatePriceUI() {
    if (PriceText)
        PriceText->Set(corelib::Extentions::ShortFormat(RemainingPrice(), 1));
    if (ProggressBar)
        ProggressBar->SetFillAmount(Proggress());
}

bool UnlockPoint::IsReachedLevel() const {
    const UnlockPointLevelInfo* info = CurrentLevelInfo();
    // RequiredLevel counts from 1 and the stored index from 0, so a required level of 3 is reached
    // at index 2.
    return info && StoredPlayerLevelIndex() >= info->RequiredLevel - 1;
}

void UnlockPoint::OnEnter() {
    const UnlockPointLevelInfo* info = CurrentLevelInfo();
    if (!info || IsReachedLevel())
        return;
    if (RequiredLevelInfoPopup* popup = RequiredLevelInfoPopup::Instance())
        popup->Show(GetNode().Position(), info->RequiredLevel);
}

void UnlockPoint::OnExit() {
    if (RequiredLevelInfoPopup* popup = RequiredLevelInfoPopup::Instance())
        popup->Hide();
}

UnlockPointData& UnlockPoint::PointData() const {
    if (!pointData) {
        WorldDataController* worldData = WorldDataController::Instance();
        assert(worldData &&
               "UnlockPoint keeps its progress in the world record: add a WorldDataController "
               "to the scene");
        // Looked up once and then cached, so the world record must keep this entry at the same
        // address for as long as the point lives.
        pointData = worldData ? &worldData->Data().GetUnlockPointData(Key) : &detachedData;
    }
    return *pointData;
}

const UnlockPointLevelInfo* UnlockPoint::CurrentLevelInfo() const {
    const std::int32_t levelIndex = PointData().LevelIndex;
    if (levelIndex < 0 || levelIndex >= static_cast<std::int32_t>(Levels.size()))
        return nullptr;
    return &Levels[static_cast<size_t>(levelIndex)];
}

float UnlockPoint::Proggress() const {
    const UnlockPointLevelInfo* info = CurrentLevelInfo();
    if (!info)
        return 0.0f;
    // A free level counts as full, which also keeps zero out of the division below.
    if (info->RequiredPrice <= 0)
        return 1.0f;
    return static_cast<float>(PointData().CollectedPrice) / static_cast<float>(info->RequiredPrice);
}

bool UnlockPoint::IsLevelPaid() const {
    const UnlockPointLevelInfo* info = CurrentLevelInfo();
    return info && PointData().CollectedPrice >= info->RequiredPrice;
}

void UnlockPoint::TryComplete() {
    if (!IsProcessing() && IsLevelPaid())
        CompleteLevel();
}

void UnlockPoint::CompleteLevel() {
    UnlockPointData& data = PointData();
    // Read before the index rises, because CurrentLevelInfo would then return the next level's
    // row, or null after the last one. TryComplete has already checked that a row exists.
    stars = CurrentLevelInfo()->Stars;
    data.LevelIndex += 1;
    // Returns to 0 whatever the excess: 120 paid toward a price of 100 carries nothing over.
    data.CollectedPrice = 0;
    data.IsActive = false;
    // What the player paid for is kept at once, not at the next periodic look.
    corelib::SaveSchedule::RequestSave();
    isActive = false;
    // Set before the show begins, since OnCompleted ignores calls made in any other stage.
    stage = Stage::Show;
    FreezeAvatar();
    if (UnlockableObject) {
        UnlockableObject->OnBeginUnlock();
    } else {
        std::fprintf(stderr,
                     "warning: unlock point \"%s\" has no unlockable object to show its level; "
                     "the level completes without a show\n",
                     Key.c_str());
        OnCompleted();
    }
    ShrinkBody();
}

void UnlockPoint::ShrinkBody() {
    if (!Body) {
        HideAfterShrink();
        return;
    }
    engine::Tween::Scale(Body->GetNode(), 0.0f, kBodyShrinkDuration)
        .SetEase(engine::Ease::InBack)
        .SetLink(Object())
        .OnComplete([this] { HideAfterShrink(); });
}

void UnlockPoint::HideAfterShrink() {
    // A point switched on again meanwhile stays shown.
    if (!isActive)
        Object().SetActive(false);
    // Back to full size so that the pad is visible when the point is switched on for its next
    // level.
    if (Body)
        Body->GetNode().SetLocalScale(1.0f);
}

void UnlockPoint::OnCompleted() {
    if (stage != Stage::Show)
        return;
    // Leaving Show first makes a second call return early, so the stars are added once per show.
    stage = Stage::Returning;
    if (GameController* game = GameController::Instance())
        game->AddStarsForData(stars);
    corelib::SaveSchedule::RequestSave();
    GameCamera* camera = GameCamera::Instance();
    if (!camera) {
        FinishCompletion();
        return;
    }
    // The flight may outlast the point, so the callback holds a handle and does nothing when the
    // point is gone.
    camera->FocusMainCharacter([point = engine::Handle<UnlockPoint>(this)] {
        if (UnlockPoint* self = point.Get())
            self->FinishCompletion();
    });
}

void UnlockPoint::FinishCompletion() {
    // Rebuilt before the avatar is released, so that it does not set off on the map from before
    // the show.
    if (WorldController* world = WorldController::Instance())
        world->BuildWalkmap();
    ReleaseAvatar();
    if (GameController* game = GameController::Instance())
        game->AddStarsForDisplays(stars);
    // Idle has to come before SetActive below, which would otherwise postpone itself again. Hiding
    // comes before it too, or the point would vanish right after being switched on.
    stage = Stage::Idle;
    Object().SetActive(false);
    if (activateAfterShow) {
        activateAfterShow = false;
        SetActive();
    }
}

void UnlockPoint::FreezeAvatar() {
    CharacterController* avatar = CharacterController::Instance();
    if (!avatar)
        return;
    avatar->DisableMove();
    isAvatarFrozen = true;
}

void UnlockPoint::ReleaseAvatar() {
    if (!isAvatarFrozen)
        return;
    // Cleared so that OnDestroyed, which also calls this, does not enable movement a second time.
    isAvatarFrozen = false;
    if (CharacterController* avatar = CharacterController::Instance())
        avatar->EnableMove();
}

void UnlockPoint::OnDestroyed() {
    // A show cut short by the scene going away must not leave the avatar frozen.
    ReleaseAvatar();
}

}  // namespace game
