#pragma once
// The stored progress of one unlock point. Data carries one further record of the point's
// unlockable object as JSON text inside the JSON string (so {"TypeIndex":2} is stored as
// "{\"TypeIndex\":2}"); it is empty when the object keeps none.
#include <cstdint>
#include <optional>
#include <string>

#include "corelib/save/ReadingRecord.h"
#include "corelib/save/SavableRecord.h"
#include "engine/storage/Json.h"
#include "game/data/PointData.h"

namespace game {

class UnlockPointData : public PointData {
public:
    // Money paid into the point's current level so far; read as at least 0.
    std::int32_t CollectedPrice = 0;
    // Levels of the point completed: the index of its current level. Read as at least 0; the
    // point holds it within its level list when it starts (UnlockPoint::Init).
    std::int32_t LevelIndex = 0;
    // The point has been switched on.
    bool IsActive = false;
    std::string Data;

    bool operator==(const UnlockPointData&) const = default;

    template <corelib::SavableRecord Record>
    void SetData(const Record& record) {
        Data = engine::Json::Dump(record.ToJson());
    }

    // The record kept in Data; none when Data is empty, or (with one warning line naming the
    // point) when it is not JSON or not a record at all. Members that cannot be read cost only
    // themselves, with a warning naming the point and the member.
    template <corelib::SavableRecord Record>
    std::optional<Record> GetData() const {
        std::optional<engine::JsonValue> json = ParseData();
        if (!json)
            return std::nullopt;
        Record record{};
        const corelib::ReadingRecord reading("the data of unlock point \"" + Key + "\"");
        if (!record.FromJson(*json)) {
            WarnUnreadableData("it does not hold the expected record");
            return std::nullopt;
        }
        return record;
    }

    engine::JsonValue ToJson() const;
    bool FromJson(const engine::JsonValue& json);

private:
    std::optional<engine::JsonValue> ParseData() const;
    void WarnUnreadableData(const std::string& reason) const;
};

}  // namespace game
