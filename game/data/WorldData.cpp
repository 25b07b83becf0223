/*
 * Keeps the world's keyed records in deques, found by scanning for the key and appended on first
 * request, so references handed out stay valid as the lists grow. The record is written in two
 * ways: ToJson builds a whole tree, while Text joins cached entry texts and rebuilds those whose
 * entry changed. Both write the same members in the same order, so a new member must go into both,
 * and into FromJson.
 */
#include "game/data/WorldData.h"

#include <cstddef>
#include <string>

#include "game/data/RecordList.h"
#include "game/data/RecordReader.h"

namespace game {

namespace {

// Returns the first match, so of two stored entries with the same key the later one is not
// reached.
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

// Appends `list` as Json::Dump writes an array: its entries' texts between brackets, comma
// separated.
template <typename Entry>
void AppendList(const std::deque<Entry>& list, std::deque<CachedText<Entry>>& texts,
                std::string& out) {
    // Texts pair with entries by position: new entries get an empty cache, and caches past the end
    // of the list are dropped.
    texts.resize(list.size());
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += ',';
        // Each cache compares the entry with its own copy, so an entry that changed or moved to
        // another position is written anew.
        out += texts[i].Of(list[i]);
    }
    out += ']';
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
    // The start counts apply only to a newly made entry: a grid stored with 0 items stays at 0
    // even when startItemCount is 10.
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

// Const for callers, yet it refreshes the entry caches as it goes. LevelData and MissionData have
// no cache and are written anew on each call.
std::string WorldData::Text() const {
    // The members in ToJson's order, as Json::Dump writes an object: no spaces.
    std::string out = "{\"LevelData\":" + engine::Json::Dump(LevelData.ToJson());
    out += ",\"UnlockPoints\":";
    AppendList(UnlockPoints, unlockPointTexts, out);
    out += ",\"MissionData\":" + engine::Json::Dump(MissionData.ToJson());
    out += ",\"ItemStackGrids\":";
    AppendList(ItemStackGrids, itemStackGridTexts, out);
    out += ",\"IntValues\":";
    AppendList(IntValues, intValueTexts, out);
    out += ",\"UpgredeableValueDataList\":";
    AppendList(UpgredeableValueDataList, upgredeableValueTexts, out);
    out += '}';
    return out;
}

// ReadList appends, so entries already in a list stay in front of the stored ones.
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
