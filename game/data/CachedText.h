#pragma once
// The stored text of one record (Json::Dump of its ToJson), kept with a copy of the record it
// was made from, so that asking again while the record is unchanged costs a comparison instead
// of building and writing a JSON tree. The record type needs an ==.
#include <string>

#include "engine/storage/Json.h"

namespace game {

template <typename Record>
class CachedText {
public:
    const std::string& Of(const Record& record) {
        if (!made || !(record == source)) {
            source = record;
            text = engine::Json::Dump(record.ToJson());
            made = true;
        }
        return text;
    }

private:
    Record source{};
    std::string text;
    bool made = false;
};

}  // namespace game
