/*
 * Stores a point's progress in the same flat object as its key, and unpacks the JSON text in Data
 * only when asked. Data is read as plain text with the record, so broken text inside it does not
 * fail the load but shows up later in ParseData.
 */
#include "game/data/UnlockPointData.h"

#include <cstdio>

#include "game/data/RecordReader.h"

namespace game {

engine::JsonValue UnlockPointData::ToJson() const {
    engine::JsonValue json = PointData::ToJson();
    json["CollectedPrice"] = CollectedPrice;
    json["LevelIndex"] = LevelIndex;
    json["IsActive"] = IsActive;
    json["Data"] = Data;
    return json;
}

bool UnlockPointData::FromJson(const engine::JsonValue& json) {
    // A value that is not an object is turned away here, before any member of this class is read.
    if (!PointData::FromJson(json))
        return false;
    return RecordReader(json)
        .Read("CollectedPrice", CollectedPrice, 0)
        .Read("LevelIndex", LevelIndex, 0)
        .Read("IsActive", IsActive)
        .Read("Data", Data)
        .Ok();
}

std::optional<engine::JsonValue> UnlockPointData::ParseData() const {
    if (Data.empty())
        return std::nullopt;
    std::string error;
    std::optional<engine::JsonValue> json = engine::Json::Parse(Data, &error);
    if (!json)
        WarnUnreadableData(error);
    return json;
}

void UnlockPointData::WarnUnreadableData(const std::string& reason) const {
    std::fprintf(stderr, "warning: the data of unlock point \"%s\" cannot be read (%s); ignored\n",
                 Key.c_str(), reason.c_str());
}

}  // namespace game
