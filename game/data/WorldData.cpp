#include "game/data/WorldData.h"

#include <string>

#include "game/data/RecordList.h"
#include "game/data/RecordReader.h"

namespace game {

namespace {

template <typename Entry>
Entry* FindByKey(std::deque<Entry>& list, std::string_view key) {
    for (Entry& entry : list) {
        if (entry.Key == key)
            return &entry;
    }
    return nullptr;
}

template <typename Entry>
Entry& AppendWithKey(std::deque<Entry>& list, std::string_view key) {
    Entry& entry = list.emplace_back();
    entry.Key = std::string(key);
    return entry;
}

}  // namespace

UnlockPointData& WorldData::GetUnlockPointData(std::string_view key) {
    if (UnlockPointData* found = FindByKey(UnlockPoints, key))
        return *found;
    return AppendWithKey(UnlockPoints, key);
}

ItemStackGridData& WorldData::GetItemStackGridData(std::string_view key,
                                                   std::int32_t startItemCount,
                                                   std::int32_t startActiveItemCount) {
    if (ItemStackGridData* found = FindByKey(ItemStackGrids, key))
        return *found;
    ItemStackGridData& entry = AppendWithKey(ItemStackGrids, key);
    entry.ItemCount = startItemCount;
    entry.ItemPieceCount = startActiveItemCount;
    return entry;
}

IntData& WorldData::GetIntValueData(std::string_view key) {
    if (IntData* found = FindByKey(IntValues, key))
        return *found;
    return AppendWithKey(IntValues, key);
}

engine::JsonValue WorldData::ToJson() const {
    engine::JsonValue json = engine::JsonValue::object();
    json["LevelData"] = LevelData.ToJson();
    json["UnlockPoints"] = RecordList::ToJson(UnlockPoints);
    json["MissionData"] = MissionData.ToJson();
    json["ItemStackGrids"] = RecordList::ToJson(ItemStackGrids);
    json["IntValues"] = RecordList::ToJson(IntValues);
    json["UpgredeableValueDataList"] = RecordList::ToJson(UpgredeableValueDataList);
    return json;
}

bool WorldData::FromJson(const engine::JsonValue& json) {
    return RecordReader(json)
        .ReadRecord("LevelData", LevelData)
        .ReadList("UnlockPoints", UnlockPoints)
        .ReadRecord("MissionData", MissionData)
        .ReadList("ItemStackGrids", ItemStackGrids)
        .ReadList("IntValues", IntValues)
        .ReadList("UpgredeableValueDataList", UpgredeableValueDataList)
        .Ok();
}

}  // namespace game
