/*
 * Turns JSON members into typed fields: a read looks its member up, checks its kind, then assigns
 * the value or keeps the field and warns. A missing member returns early without a warning. The
 * path is shared by the readers of a thread, so the reader of a nested record continues the path
 * its parent set up; Within extends it and cuts it back at the end of its scope.
 */
#include "game/data/RecordReader.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "corelib/save/ReadingRecord.h"

namespace game {

namespace {

// The path of the member being read, from the top of the record being read.
thread_local std::string path;

// A stored value as a warning quotes it: its JSON text, cut short when long.
std::string Quoted(const engine::JsonValue& value) {
    constexpr std::size_t kMostShown = 40;
    std::string text = engine::Json::Dump(value);
    if (text.size() <= kMostShown)
        return text;
    // The byte at cut is the first one dropped. If a two-byte character fills bytes 39 and 40,
    // byte 40 is a continuation, so cut moves back to 39 and the whole character goes.
    std::size_t cut = kMostShown;
    // Not inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "...";
}

enum class Number { Whole, NotWhole, OutOf32Bits };

// What kind of number value is; a whole one within 32 bits is put in whole.
Number WholeNumber(const engine::JsonValue& value, std::int32_t& whole) {
    using Limits = std::numeric_limits<std::int32_t>;
    constexpr double kLow = Limits::min();
    constexpr double kHigh = Limits::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // Compared as unsigned 64-bit, so a huge value cannot turn negative before the check.
        if (number > static_cast<std::uint64_t>(Limits::max()))
            return Number::OutOf32Bits;
        whole = static_cast<std::int32_t>(number);
        return Number::Whole;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < Limits::min() || number > Limits::max())
            return Number::OutOf32Bits;
        whole = static_cast<std::int32_t>(number);
        return Number::Whole;
    }
    if (!value.is_number_float())
        return Number::NotWhole;
    const double number = value.get<double>();
    // Infinity equals its own truncation, so it needs the separate finite test; 2.0 passes both
    // and 2.5 fails the second.
    if (!std::isfinite(number) || std::trunc(number) != number)
        return Number::NotWhole;
    // Checked before the cast, because converting a double beyond the target's range is undefined.
    // Both bounds are exact as doubles, so 2147483647.0 passes and 2147483648.0 does not.
    if (number < kLow || number > kHigh)
        return Number::OutOf32Bits;
    whole = static_cast<std::int32_t>(number);
    return Number::Whole;
}

}  // namespace

RecordReader::Within::Within(std::string_view member) : outerLength(path.size()) {
    if (!path.empty())
        path += '.';
    path += member;
}

RecordReader::Within::Within(std::size_t index) : outerLength(path.size()) {
    path += '[' + std::to_string(index) + ']';
}

// Guards end in the reverse order of their making, so cutting back to the saved length removes
// just what this one added.
RecordReader::Within::~Within() {
    path.resize(outerLength);
}

RecordReader::RecordReader(const engine::JsonValue& json) : json_(json) {}

const engine::JsonValue* RecordReader::Member(std::string_view member) const {
    return engine::Json::Find(json_, member);
}

void RecordReader::Warn(std::string_view member, const engine::JsonValue& value,
                        std::string_view problem, std::string_view outcome) {
    std::string text = path;
    // An empty member means the path already names the value, as for a dropped list element, so no
    // dot is added.
    if (!text.empty() && !member.empty())
        text += '.';
    text += member;
    text += ' ';
    text += Quoted(value);
    text += ' ';
    text += problem;
    text += "; ";
    text += outcome;
    corelib::ReadingRecord::Warn(text);
}

std::string RecordReader::Using(const engine::JsonValue& kept) {
    return "using " + Quoted(kept);
}

RecordReader& RecordReader::Read(std::string_view member, std::int32_t& field, std::int32_t least,
                                 std::int32_t most) {
    const engine::JsonValue* value = Member(member);
    if (!value)
        return *this;
    std::int32_t whole = 0;
    switch (WholeNumber(*value, whole)) {
        case Number::NotWhole:
            Warn(member, *value, "is not a whole number", Using(field));
            return *this;
        case Number::OutOf32Bits:
            Warn(member, *value, "is out of range", Using(field));
            return *this;
        case Number::Whole:
            break;
    }
    // The field is set before the warning is built, so the warning quotes the value now in use:
    // with least 0, a stored -3 reports using 0.
    field = std::clamp(whole, least, most);
    if (field != whole)
        Warn(member, *value, "is out of range", Using(field));
    return *this;
}

RecordReader& RecordReader::Read(std::string_view member, bool& field) {
    const engine::JsonValue* value = Member(member);
    if (!value)
        return *this;
    if (value->is_boolean())
        field = value->get<bool>();
    else
        Warn(member, *value, "is not true or false", Using(field));
    return *this;
}

RecordReader& RecordReader::Read(std::string_view member, std::string& field) {
    const engine::JsonValue* value = Member(member);
    if (!value)
        return *this;
    if (value->is_string())
        field = value->get<std::string>();
    else
        Warn(member, *value, "is not a text", Using(field));
    return *this;
}

}  // namespace game
