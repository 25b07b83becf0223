/*
 * Sells levels of a value and shows the current one. OnStart looks up the two records the other
 * methods work on, the stored level and the money item; while the level record is null, drawing
 * and buying do nothing. A purchase raises the level, tells the listeners, takes the money,
 * requests a save and redraws, in that order. The text helpers share one digit limit, so a gain is
 * rounded to the decimals its two values are written with.
 */
#include "game/unlock/UpgradeableValueDisplay.h"

#include <algorithm>
#include <cassert>
#include <string>

#include <fmt/format.h>

#include "corelib/core/Extentions.h"
#include "corelib/core/NumberText.h"
#include "corelib/save/SaveSchedule.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Text.h"
#include "game/data/BagData.h"
#include "game/data/GameDataController.h"
#include "game/data/IntData.h"
#include "game/data/ItemData.h"
#include "game/data/ItemType.h"
#include "game/data/SaturatingCounter.h"
#include "game/data/WorldDataController.h"
#include "game/upgrade/UpgradeableValueType.h"
#include "game/world/GameController.h"

namespace game {

namespace {

void SayGoodNews(std::string_view text) {
    if (GameController* game = GameController::Instance())
        game->AddPozitiveAnimatedInfoText(text);
}

void SayBadNews(std::string_view text) {
    if (GameController* game = GameController::Instance())
        game->AddNegativeAnimatedInfoText(text);
}

}  // namespace

std::string UpgradeableValueDisplay::ValueText(float value) {
    std::string text = fmt::format("{:.{}g}", static_cast<double>(value), kValueDigits);
    const std::string::size_type point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, corelib::NumberText::DecimalSeparator());
    return text;
}

std::string UpgradeableValueDisplay::GainText(float value, float next) {
    const int decimals = std::max(DecimalsOf(value), DecimalsOf(next));
    // The larger count of decimals wins: from 1.25 to 1.5 the counts are 2 and 1, so the gain
    // reads 0.25 and keeps its last digit.
    return corelib::NumberText::AtMostDecimals(
        static_cast<double>(next) - static_cast<double>(value), decimals);
}

int UpgradeableValueDisplay::DecimalsOf(float value) {
    // Formatted afresh instead of through ValueText, whose decimal separator need not be the '.'
    // searched for here.
    const std::string text = fmt::format("{:.{}g}", static_cast<double>(value), kValueDigits);
    const std::string::size_type point = text.find('.');
    // Checked before counting, because in a text such as 1.5e+10 the exponent's characters would
    // be counted as decimals.
    if (text.find('e') != std::string::npos)
        return kValueDigits;
    // For 4.25 the size is 4 and the point is at 1, which leaves 2 decimals.
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

void UpgradeableValueDisplay::OnStart() {
    assert(upgradeableValueType &&
           "UpgradeableValueDisplay needs its upgradeableValueType set in the scene data");
    WorldDataController* worldData = WorldDataController::Instance();
    GameDataController* gameData = GameDataController::Instance();
    assert(worldData && gameData &&
           "UpgradeableValueDisplay needs a WorldDataController and a GameDataController in the "
           "scene");
    if (!upgradeableValueType || !worldData || !gameData)
        return;
    data = &worldData->Data().GetIntValueData(key);
    itemData = &gameData->Data().BagData.GetItem(ItemType::kMoney);
    UpdateUI();
    upgradeableValueType->OnUpdate.Invoke(*data);
}

int UpgradeableValueDisplay::Level() const {
    return data ? data->Value : 0;
}

bool UpgradeableValueDisplay::IsMaxLevel() const {
    // An empty table has last level -1, so level 0 already counts as the maximum and no row is
    // read for a next level.
    return upgradeableValueType && Level() >= upgradeableValueType->LastLevel();
}

void UpgradeableValueDisplay::UpdateUI() {
    if (!data)
        return;
    const bool max = IsMaxLevel();
    if (upgradeButton)
        upgradeButton->SetActive(!max);
    if (maxLevel)
        maxLevel->SetActive(max);
    const int level = Level();
    const float value = upgradeableValueType->ValueAt(level);
    // The last level has no next row, so this branch must return before level + 1 is used as an
    // index; the price text stays as it was.
    if (max) {
        if (valueText)
            valueText->SetText(ValueText(value));
        return;
    }
    const UpgradeableValueLevelInfo& next =
        upgradeableValueType->Values[static_cast<size_t>(level + 1)];
    if (priceText)
        priceText->SetText(corelib::Extentions::ShortFormat(next.Price, 2));
    if (valueText)
        valueText->SetText(
            fmt::format(kValueTextFormat, ValueText(value), GainText(value, next.Value)));
}

void UpgradeableValueDisplay::Upgrade() {
    if (!data || IsMaxLevel())
        return;
    // The price stands in the row of the level being bought: at level 0 the player pays the price
    // of row 1.
    const std::int32_t price = upgradeableValueType->Values[static_cast<size_t>(Level() + 1)].Price;
    const std::int32_t money = itemData->ItemCount();
    // Money equal to the price is enough. Nothing has been changed yet when this returns.
    if (money < price) {
        SayBadNews(kInsufficientMoneyText);
        return;
    }
    if (upgradeSound)
        upgradeSound->Play();
    engine::Haptics::Success();
    data->Value = SaturatingCounter::Add(data->Value, 1);
    upgradeableValueType->OnUpdate.Invoke(*data);
    // Widened before the negation, so that negating the price cannot overflow 32 bits.
    itemData->Bag()->Add(*itemData, -std::int64_t{price});
    corelib::SaveSchedule::RequestSave();
    UpdateUI();
    // The value is already the new index: the first purchase makes it 1 and the text says level 2.
    SayGoodNews(fmt::format(kUpgradedTextFormat, data->Value + 1));
}

}  // namespace game
