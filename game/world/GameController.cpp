/*
 * Holds the scene's game manager, reached through Instance from its creation until it is destroyed
 * or replaced. A star award passes through AddStarsForData and then AddStarsForDisplays, tied
 * together by hasStarRewards, which the first raises and the second lowers when the show ends. The
 * data path has to run first, as in OnFrame, because it reads the requirement of the shown level,
 * which the display path may raise. Item, arrow and info-line calls mostly pass the work on to
 * other objects.
 */
#include "game/world/GameController.h"

#include <cassert>
#include <utility>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Haptics.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/data/GameDataController.h"
#include "game/data/ItemType.h"
#include "game/data/SaturatingCounter.h"
#include "game/data/WorldDataController.h"
#include "game/data/WorldLeveData.h"
#include "game/ui/AnimatedInfoText.h"
#include "game/ui/ItemParticleSpawner.h"
#include "game/world/Arrow3D.h"
#include "game/world/IMissionFocus.h"
#include "game/world/LevelDisplay.h"
#include "game/world/LevelUpPanel.h"
#include "game/world/WorldController.h"
#include "game/world/WorldLevelInfo.h"
#include "uikit/widgets/AnimatedInfo.h"
#include "uikit/widgets/AnimatedInfoPanel.h"

namespace game {

GameController::GameController(ItemPieces& itemPieces)
    : itemPool(itemPieces.itemPool), pieces(itemPieces) {}

void GameController::OnCreate() {
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    instance = this;
}

void GameController::OnStart() {
    // A scene without the world record (a test's) has no level to report.
    if (WorldDataController* worldData = WorldDataController::Instance())
        ReportLevelStart(worldData->Data().LevelData);
    if (levelDisplay)
        levelDisplay->Init();
    // Outside development mode these objects keep the active state the scene gave them.
    if (engine::Application::IsDevelopmentMode()) {
        for (engine::SceneObject* object : creativeModeDisableObjects) {
            if (object)
                object->SetActive(!IsCreativeMode());
        }
    }
}

void GameController::OnFrame() {
    if (engine::Input::GetKeyDown(engine::Key::Space)) {
        AddStarsForData(kDebugKeyStars);
        AddStarsForDisplays(kDebugKeyStars);
    }
}

void GameController::OnDestroyed() {
    // A later controller may already have replaced this one, and its entry must then stay.
    if (instance == this)
        instance = nullptr;
}

bool GameController::IsCreativeMode() const {
    return isCreativeMode && engine::Application::IsDevelopmentMode();
}

void GameController::AddMoney(std::int32_t count) {
    GameDataController* gameData = GameDataController::Instance();
    assert(gameData && "GameController::AddMoney needs a GameDataController in the scene");
    if (!gameData)
        return;
    ItemData& money = gameData->Data().BagData.GetItem(ItemType::kMoney);
    gameData->Data().BagData.Add(money, count);
}

ItemObject* GameController::SpawnItem(const engine::Vec3& position, std::string_view itemName,
                                      std::int32_t count) {
    return pieces.Spawn(position, itemName, count);
}

Arrow3D* GameController::SpawnArrow3D() {
    if (!arrow3DPrefab.Valid())
        return nullptr;
    engine::SceneObject& copy = arrow3DPrefab.Instantiate();
    Arrow3D* arrow = copy.GetComponent<Arrow3D>();
    assert(arrow && "arrow3DPrefab must add an Arrow3D to the root object it builds");
    // The copy already exists at this point, so it is destroyed when the caller gets no arrow to
    // own.
    if (!arrow)
        engine::SceneObject::Destroy(&copy);
    return arrow;
}

void GameController::SendItem(const engine::Vec3& spawnPosition, IItemReceiver& receiver,
                              std::string itemName, std::int32_t itemCount, std::int32_t maxPieces,
                              OnSpawnItem onSpawnItem) {
    pieces.Send(spawnPosition, receiver, std::move(itemName), itemCount, maxPieces,
                std::move(onSpawnItem));
}

WorldLeveData* GameController::LevelRecord() {
    WorldDataController* worldData = WorldDataController::Instance();
    assert(worldData && "GameController's stars need a WorldDataController in the scene");
    return worldData ? &worldData->Data().LevelData : nullptr;
}

std::int32_t GameController::AddStars(std::int32_t stars, std::int64_t delta) {
    // The ceiling is 2147483646, one below kNoTableRequirement, so without a level table no count
    // of stars can complete a level.
    return SaturatingCounter::Add(stars, delta, 0, kNoTableRequirement - 1);
}

std::int32_t GameController::NextLevelIndex(std::int32_t levelIndex) {
    return SaturatingCounter::Add(levelIndex, 1, 0, WorldLeveData::kMaxLevelIndex);
}

std::int32_t GameController::RequirementOfShownLevel() {
    const WorldController* world = WorldController::Instance();
    const WorldLevelInfo* info = world ? world->GetCurrrentLevelInfo() : nullptr;
    // A missing controller or level entry counts as having no level table.
    return info ? info->RequirementStar : kNoTableRequirement;
}

void GameController::AddStarsForData(std::int32_t count) {
    WorldLeveData* level = LevelRecord();
    if (!level)
        return;
    // Read before anything changes. With a requirement of 50, 40 stored stars and an award of 25,
    // the sum of 65 completes the level and 15 stars carry over.
    const std::int32_t requirement = RequirementOfShownLevel();
    level->Stars = AddStars(level->Stars, count);
    // Counted before the early return, since EndStarShow lowers it for awards that complete no
    // level too.
    ++hasStarRewards;
    if (level->Stars < requirement)
        return;
    // Makes sure the finished level has been started or resumed under its own number, so it must
    // come before LevelIndex goes up.
    ReportLevelStart(*level);
    engine::Analytics::LevelCompleted();
    level->LevelIndex = NextLevelIndex(level->LevelIndex);
    level->Stars = AddStars(level->Stars, -std::int64_t{requirement});
    // Cleared so that the next report takes the started branch instead of the resume branch.
    level->IsLevelStarted = false;
    ++hasLevelUp;
    ReportLevelStart(*level);
}

void GameController::ReportLevelStart(WorldLeveData& level) {
    // Reported numbers begin at 1 while LevelIndex begins at 0.
    const int number = level.LevelIndex + 1;
    if (level.IsLevelStarted) {
        engine::Analytics::ResumeLevel(number);
        return;
    }
    engine::Analytics::LevelStarted(number);
    level.IsLevelStarted = true;
}

void GameController::AddStarsForDisplays(std::int32_t count) {
    WorldLeveData* level = LevelRecord();
    if (!level)
        return;
    // Fixed for the whole award: the landing callbacks compare with this value even after the
    // shown level has gone up.
    const std::int32_t requirement = RequirementOfShownLevel();
    if (IsCreativeMode()) {
        ShowStarsAtOnce(*level, count, requirement);
        return;
    }
    // Without a show the stars land within this call and the award ends at once, which keeps
    // hasStarRewards balanced.
    if (!itemParticleSpawner || !levelDisplay || !starParticle.Valid()) {
        for (std::int32_t i = 0; i < count; ++i) LandStar(requirement);
        EndStarShow();
        return;
    }
    // Both callbacks hold this, so the controller has to outlive the show.
    itemParticleSpawner->Spawn(
        starParticle, count, fmt::format(kStarCountFormat, count),
        levelDisplay->ProggressBarPosition(),
        [this, requirement](engine::SceneObject&) { LandStar(requirement); },
        [this] { EndStarShow(); });
}

void GameController::LandStar(std::int32_t requirement) {
    WorldLeveData* level = LevelRecord();
    if (!level)
        return;
    // With 49 shown stars and a requirement of 50, this star brings 50, the bar is redrawn with
    // that count, then the level goes up and 0 stars remain.
    level->SetCurrentStars(AddStars(level->CurrentStars(), 1));
    RedrawStars();
    engine::Haptics::Medium();
    if (level->CurrentStars() < requirement)
        return;
    level->SetCurrentLevelIndex(NextLevelIndex(level->CurrentLevelIndex()));
    level->SetCurrentStars(AddStars(level->CurrentStars(), -std::int64_t{requirement}));
    RedrawLevel();
    RedrawStars();
    // Without a level-up window the level-up counts as closed at once, as the window's Close
    // would count it, so that what waits for open windows (the unlock-points mission) does not
    // wait for ever.
    if (levelUpPanel)
        levelUpPanel->Open();
    else if (hasLevelUp > 0)
        --hasLevelUp;
    engine::Haptics::Success();
}

void GameController::EndStarShow() {
    --hasStarRewards;
}

void GameController::RedrawLevel() {
    if (levelDisplay)
        levelDisplay->UpdatelevelUI();
}

void GameController::RedrawStars() {
    if (levelDisplay)
        levelDisplay->UpdateProggressUI();
}

void GameController::ShowStarsAtOnce(WorldLeveData& level, std::int32_t count,
                                     std::int32_t requirement) {
    // Applies the whole award in one sum, so 40 stars plus 25 against a requirement of 50 show as
    // 15 on the next level.
    level.SetCurrentStars(AddStars(level.CurrentStars(), count));
    if (level.CurrentStars() >= requirement) {
        level.SetCurrentStars(AddStars(level.CurrentStars(), -std::int64_t{requirement}));
        level.SetCurrentLevelIndex(NextLevelIndex(level.CurrentLevelIndex()));
    }
    // Set to 0 rather than lowered, which ends every award counted so far.
    hasStarRewards = 0;
    RedrawLevel();
    RedrawStars();
}

void GameController::FocusCurrentMission() {
    if (missionFocus)
        missionFocus->FocusCurrentMission();
}

void GameController::AddPozitiveAnimatedInfoText(std::string_view text) {
    AddAnimatedInfoText(pozitiveAnimatedInfoText, text);
}

void GameController::AddNegativeAnimatedInfoText(std::string_view text) {
    AddAnimatedInfoText(negativeAnimatedInfoText, text);
}

void GameController::AddAnimatedInfoText(const engine::ObjectTemplate& look,
                                         std::string_view text) {
    if (!AnimatedInfoPanel || !look.Valid())
        return;
    // The copy is made before its label is looked for, so a template without one gives a line with
    // its own text.
    uikit::AnimatedInfo* info = AnimatedInfoPanel->InstantiateInfo(look);
    const auto* label = info ? info->GetComponent<AnimatedInfoText>() : nullptr;
    if (label && label->Text)
        label->Text->SetText(text);
}

}  // namespace game
