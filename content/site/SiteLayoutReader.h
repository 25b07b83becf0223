#pragma once
// Reads the members of the site table's JSON objects. The first fault is kept as one line that
// names the member by its path ("Site.CinemaAreas[1].Position must be ..."); after a fault
// every read gives a neutral value, so the caller reads on and checks Ok() once at the end.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Types.h"
#include "engine/storage/Json.h"

namespace content {

class SiteLayoutReader {
public:
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // Keeps `message` as the fault unless an earlier one is kept.
    void Fail(std::string message);

    // Required members. Object/List give null (and fail) when missing or of another kind.
    const engine::JsonValue* Object(const engine::JsonValue& parent, std::string_view member,
                                    const std::string& where);
    const engine::JsonValue* List(const engine::JsonValue& parent, std::string_view member,
                                  const std::string& where);
    // A ground point [x, z].
    engine::Vec2 Point(const engine::JsonValue& parent, std::string_view member,
                       const std::string& where);
    // A pair [a, b] of numbers above 0.
    engine::Vec2 Size(const engine::JsonValue& parent, std::string_view member,
                      const std::string& where);
    float Positive(const engine::JsonValue& parent, std::string_view member,
                   const std::string& where);
    std::int32_t Count(const engine::JsonValue& parent, std::string_view member,
                       const std::string& where);
    std::string Name(const engine::JsonValue& parent, std::string_view member,
                     const std::string& where);

    // Optional members: `fallback` when missing; a fault when present but not a number.
    float Number(const engine::JsonValue& parent, std::string_view member, const std::string& where,
                 float fallback);

    // A point read from a JSON value itself (a list element).
    engine::Vec2 PointValue(const engine::JsonValue& value, const std::string& where);

private:
    bool NumberPair(const engine::JsonValue& value, engine::Vec2& out) const;

    std::string error_;
};

}  // namespace content
