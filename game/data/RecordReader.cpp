#include "game/data/RecordReader.h"

#include <limits>

namespace game {

RecordReader::RecordReader(const engine::JsonValue& json) : json_(json), ok_(json.is_object()) {}

const engine::JsonValue* RecordReader::Member(std::string_view member) const {
    if (!ok_)
        return nullptr;
    const engine::JsonValue* value = engine::Json::Find(json_, member);
    return value && !value->is_null() ? value : nullptr;
}

RecordReader& RecordReader::Fail() {
    ok_ = false;
    return *this;
}

RecordReader& RecordReader::Read(std::string_view member, std::int32_t& field) {
    const engine::JsonValue* value = Member(member);
    if (!value)
        return *this;
    using Limits = std::numeric_limits<std::int32_t>;
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Limits::max()))
            return Fail();
        field = static_cast<std::int32_t>(number);
    } else if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number < Limits::min() || number > Limits::max())
            return Fail();
        field = static_cast<std::int32_t>(number);
    } else {
        return Fail();
    }
    return *this;
}

RecordReader& RecordReader::Read(std::string_view member, bool& field) {
    const engine::JsonValue* value = Member(member);
    if (!value)
        return *this;
    if (!value->is_boolean())
        return Fail();
    field = value->get<bool>();
    return *this;
}

RecordReader& RecordReader::Read(std::string_view member, std::string& field) {
    const engine::JsonValue* value = Member(member);
    if (!value)
        return *this;
    if (!value->is_string())
        return Fail();
    field = value->get<std::string>();
    return *this;
}

}  // namespace game
