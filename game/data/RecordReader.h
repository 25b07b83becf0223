#pragma once
// Reads the stored members of one record from its JSON object, the same way for every record:
//
//   RecordReader reader(json);
//   reader.Read("LevelIndex", LevelIndex, 0).Read("Stars", Stars, 0);
//   return reader.Ok();
//
// One bad member costs only that member. A member that is missing leaves its field as it is,
// which on a fresh record is the empty value. A member that cannot be taken as stored (null, a
// text where a number belongs, a number with a fraction or beyond 32 bits, a non-list where a
// list belongs, ...) also leaves its field as it is, and a whole number outside the field's range
// is held at the nearer bound; either way with one warning line naming the member by its path in
// the record (ReadingRecord names the record). A number written with a zero fraction (2.0) is a
// whole number. A list element that is not a record is dropped with a warning; an element that is
// a record keeps its readable members. Members the record does not have are never looked at.
// Nothing here throws.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"
#include "game/data/RecordList.h"

namespace game {

class RecordReader {
public:
    static constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

    // A value that is not a JSON object is not a record: Ok() is false and nothing is read.
    explicit RecordReader(const engine::JsonValue& json);

    // A whole number held within least ... most.
    RecordReader& Read(std::string_view member, std::int32_t& field, std::int32_t least = kLeast,
                       std::int32_t most = kMost);
    RecordReader& Read(std::string_view member, bool& field);
    RecordReader& Read(std::string_view member, std::string& field);

    // A nested record: anything with bool FromJson(const engine::JsonValue&) and ToJson().
    template <typename Record>
    RecordReader& ReadRecord(std::string_view member, Record& field) {
        const engine::JsonValue* value = Member(member);
        if (!value)
            return *this;
        bool read = false;
        {
            const Within inside(member);
            read = field.FromJson(*value);
        }
        if (!read)
            Warn(member, *value, "is not a record", Using(field.ToJson()));
        return *this;
    }

    // A list of records, appended in stored order to list (a vector or deque of records).
    template <typename List>
    RecordReader& ReadList(std::string_view member, List& list) {
        const engine::JsonValue* value = Member(member);
        if (!value)
            return *this;
        if (!value->is_array()) {
            Warn(member, *value, "is not a list", Using(RecordList::ToJson(list)));
            return *this;
        }
        const Within inside(member);
        for (std::size_t index = 0; index < value->size(); ++index) {
            const engine::JsonValue& element = (*value)[index];
            typename List::value_type entry{};
            const Within at(index);
            if (entry.FromJson(element))
                list.push_back(std::move(entry));
            else
                Warn({}, element, "is not a record", "dropped");
        }
        return *this;
    }

    // The value was a JSON object.
    bool Ok() const { return json_.is_object(); }

private:
    // While one lives, the members read are inside this member or list element of the record
    // being read, so warnings name them by their whole path ("UnlockPoints[2].LevelIndex").
    class Within {
    public:
        explicit Within(std::string_view member);
        explicit Within(std::size_t index);
        ~Within();
        Within(const Within&) = delete;
        Within& operator=(const Within&) = delete;

    private:
        std::size_t outerLength;
    };

    // The member's value (null included), or none when it is absent or this is not a record.
    const engine::JsonValue* Member(std::string_view member) const;
    // One warning line: "<path of member> <value> <problem>; <outcome>".
    static void Warn(std::string_view member, const engine::JsonValue& value,
                     std::string_view problem, std::string_view outcome);
    static std::string Using(const engine::JsonValue& kept);

    const engine::JsonValue& json_;
};

}  // namespace game
