/*
 * Turns members of parsed JSON into checked plain values. A named read finds its member in the
 * parent, tests its kind and range, and either returns the value or reports the member's path
 * through Fail and returns a fallback. The reads share one error string, so the order in which the
 * caller reads decides which fault is reported.
 */
#include "content/site/SiteLayoutReader.h"

#include <cmath>
#include <limits>
#include <utility>

namespace content {

namespace {

// Any list index must already be part of `where`: "Site.CinemaAreas[1]" and "Position" give
// "Site.CinemaAreas[1].Position".
std::string PathOf(const std::string& where, std::string_view member) {
    return where + "." + std::string(member);
}

}  // namespace

void SiteLayoutReader::Fail(std::string message) {
    // An empty string means no fault, so a message passed here must not be empty, or Ok() would
    // stay true.
    if (error_.empty())
        error_ = std::move(message);
}

const engine::JsonValue* SiteLayoutReader::Object(const engine::JsonValue& parent,
                                                  std::string_view member,
                                                  const std::string& where) {
    const engine::JsonValue* value = engine::Json::Find(parent, member);
    if (value && value->is_object())
        return value;
    Fail(PathOf(where, member) + " must be an object");
    return nullptr;
}

const engine::JsonValue* SiteLayoutReader::List(const engine::JsonValue& parent,
                                                std::string_view member, const std::string& where) {
    const engine::JsonValue* value = engine::Json::Find(parent, member);
    if (value && value->is_array())
        return value;
    Fail(PathOf(where, member) + " must be a list");
    return nullptr;
}

bool SiteLayoutReader::NumberPair(const engine::JsonValue& value, engine::Vec2& out) const {
    // Kind and length are tested before the elements are touched; [1, 2, 3] and [1, "2"] both
    // fail.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    // The pair is written before the finite check, so on false `out` may hold an infinity, as from
    // 1e39, which fits a double but not a float. Callers drop it and use their own fallback.
    out = {value[0].get<float>(), value[1].get<float>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

engine::Vec2 SiteLayoutReader::PointValue(const engine::JsonValue& value,
                                          const std::string& where) {
    engine::Vec2 point{0.0f};
    if (!NumberPair(value, point)) {
        Fail(where + " must be a point [x, z]");
        return engine::Vec2(0.0f);
    }
    return point;
}

engine::Vec2 SiteLayoutReader::Point(const engine::JsonValue& parent, std::string_view member,
                                     const std::string& where) {
    const engine::JsonValue* value = engine::Json::Find(parent, member);
    engine::Vec2 point{0.0f};
    if (value && NumberPair(*value, point))
        return point;
    Fail(PathOf(where, member) + " must be a point [x, z]");
    return engine::Vec2(0.0f);
}

engine::Vec2 SiteLayoutReader::Size(const engine::JsonValue& parent, std::string_view member,
                                    const std::string& where) {
    const engine::JsonValue* value = engine::Json::Find(parent, member);
    engine::Vec2 size{0.0f};
    if (value && NumberPair(*value, size) && size.x > 0.0f && size.y > 0.0f)
        return size;
    Fail(PathOf(where, member) + " must be a pair of sizes above 0");
    return engine::Vec2(1.0f);
}

float SiteLayoutReader::Positive(const engine::JsonValue& parent, std::string_view member,
                                 const std::string& where) {
    const engine::JsonValue* value = engine::Json::Find(parent, member);
    // NaN fails the comparison by itself; infinity passes it and needs the finite check.
    if (value && value->is_number() && value->get<float>() > 0.0f &&
        std::isfinite(value->get<float>())) {
        return value->get<float>();
    }
    Fail(PathOf(where, member) + " must be a number above 0");
    return 1.0f;
}

std::int32_t SiteLayoutReader::Count(const engine::JsonValue& parent, std::string_view member,
                                     const std::string& where) {
    constexpr std::int32_t kNone = std::numeric_limits<std::int32_t>::min();
    const engine::JsonValue* value = engine::Json::Find(parent, member);
    // kNone lies below 1, so a missing or non-integer member ends in the same test as a count too
    // small: 4 passes, while 0, 4.0 and "4" all fail.
    const std::int32_t count =
        value && value->is_number_integer() ? engine::Json::GetInt(parent, member, kNone) : kNone;
    if (count >= 1)
        return count;
    Fail(PathOf(where, member) + " must be an integer of at least 1");
    return 0;
}

std::string SiteLayoutReader::Name(const engine::JsonValue& parent, std::string_view member,
                                   const std::string& where) {
    std::string name = engine::Json::GetString(parent, member, "");
    if (name.empty())
        Fail(PathOf(where, member) + " must be a non-empty name");
    return name;
}

float SiteLayoutReader::Number(const engine::JsonValue& parent, std::string_view member,
                               const std::string& where, float fallback) {
    const engine::JsonValue* value = engine::Json::Find(parent, member);
    if (!value)
        return fallback;
    // No range is checked: zero and negative numbers pass, so a caller that needs a limit must
    // test it itself.
    if (value->is_number() && std::isfinite(value->get<float>()))
        return value->get<float>();
    Fail(PathOf(where, member) + " must be a number");
    return fallback;
}

}  // namespace content
