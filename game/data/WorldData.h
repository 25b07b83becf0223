#pragma once
// The world's record: the player's level and stars, every unlock point's progress, the mission
// reached, every persistent item grid's contents and the keyed integers.
//
// Entries are found or created by key (first match in list order, exact and case-sensitive)
// and never removed. Their owners keep references to them for the whole run, so the lists are
// deques: appending never moves an entry, and neither does moving the record.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"
#include "game/data/CachedText.h"
#include "game/data/IntData.h"
#include "game/data/ItemStackGridData.h"
#include "game/data/UnlockPointData.h"
#include "game/data/WorldLeveData.h"
#include "game/data/WorldMissionData.h"

namespace game {

class WorldData {
public:
    WorldLeveData LevelData;
    std::deque<UnlockPointData> UnlockPoints;
    WorldMissionData MissionData;
    std::deque<ItemStackGridData> ItemStackGrids;
    std::deque<IntData> IntValues;
    // Kept with the record; nothing reads it.
    std::deque<IntData> UpgredeableValueDataList;

    // A new entry: nothing collected, level 0, inactive, no data.
    UnlockPointData& GetUnlockPointData(std::string_view key);
    // A new entry holds the start counts; an existing one is returned unchanged.
    ItemStackGridData& GetItemStackGridData(std::string_view key, std::int32_t startItemCount,
                                            std::int32_t startActiveItemCount);
    // A new entry holds 0.
    IntData& GetIntValueData(std::string_view key);

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& json);
    // Json::Dump(ToJson()), with each list entry's text kept until the entry changes: the
    // record is saved every few seconds while only a few of its entries change in between.
    std::string Text() const;

private:
    mutable std::deque<CachedText<UnlockPointData>> unlockPointTexts;
    mutable std::deque<CachedText<ItemStackGridData>> itemStackGridTexts;
    mutable std::deque<CachedText<IntData>> intValueTexts;
    mutable std::deque<CachedText<IntData>> upgredeableValueTexts;
};

}  // namespace game
