#pragma once
// Reads the stored members of one record from its JSON object, the same way for every record:
//
//   RecordReader reader(json);
//   reader.Read("LevelIndex", LevelIndex).Read("Stars", Stars);
//   return reader.Ok();
//
// A member that is missing (or null) leaves its field as it is, which on a fresh record is the
// empty value. A member of another kind (a text where a number belongs, a number that does not
// fit 32 bits) makes the whole read fail: such a text is not this record, and a caller that keeps
// a half-read record would lose the rest. Members the record does not have are never looked at.
// Nothing here throws.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"

namespace game {

class RecordReader {
public:
    // A value that is not a JSON object fails at once.
    explicit RecordReader(const engine::JsonValue& json);

    RecordReader& Read(std::string_view member, std::int32_t& field);
    RecordReader& Read(std::string_view member, bool& field);
    RecordReader& Read(std::string_view member, std::string& field);

    // A nested record: anything with bool FromJson(const engine::JsonValue&).
    template <typename Record>
    RecordReader& ReadRecord(std::string_view member, Record& field) {
        if (const engine::JsonValue* value = Member(member)) {
            if (!field.FromJson(*value))
                Fail();
        }
        return *this;
    }

    // A list of records, appended in stored order to list (a vector or deque of records).
    template <typename List>
    RecordReader& ReadList(std::string_view member, List& list) {
        const engine::JsonValue* value = Member(member);
        if (!value)
            return *this;
        if (!value->is_array())
            return Fail();
        for (const engine::JsonValue& element : *value) {
            typename List::value_type entry{};
            if (!entry.FromJson(element))
                return Fail();
            list.push_back(std::move(entry));
        }
        return *this;
    }

    bool Ok() const { return ok_; }

private:
    // The member's value, or null when it is absent, null, or the read has already failed.
    const engine::JsonValue* Member(std::string_view member) const;
    RecordReader& Fail();

    const engine::JsonValue& json_;
    bool ok_;
};

}  // namespace game
