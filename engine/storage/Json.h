#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// JSON values keep their members in insertion order, so a record written back reads the same.
using JsonValue = nlohmann::ordered_json;

// JSON reading and writing for saved records. Nothing here throws: a text that does not parse
// gives an empty result and an error text, and a member that is missing or of another kind reads
// as the caller's default.
class Json {
public:
    // The deepest nesting of arrays and objects Parse accepts; deeper texts fail to parse, so a
    // crafted save cannot make the code that walks a value recurse without bound.
    static constexpr int kMaxDepth = 64;

    // Compact text without spaces: {"a":1,"b":"x"}. Invalid UTF-8 in texts is written as U+FFFD.
    static std::string Dump(const JsonValue& value);

    // The value of text, or empty with *error (when given) set to one line saying where and why
    // it failed (also when it nests deeper than kMaxDepth).
    static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);

    // The member of object named member, or null when object is not an object or has no such
    // member.
    static const JsonValue* Find(const JsonValue& object, std::string_view member);

    // Member readers: the member's value when it exists and has the right kind, else defaultValue.
    // GetInt takes integers that fit 32 bits; GetFloat takes any number.
    static bool GetBool(const JsonValue& object, std::string_view member, bool defaultValue);
    static std::int32_t GetInt(const JsonValue& object, std::string_view member,
                               std::int32_t defaultValue);
    static float GetFloat(const JsonValue& object, std::string_view member, float defaultValue);
    static std::string GetString(const JsonValue& object, std::string_view member,
                                 std::string_view defaultValue);
};

}  // namespace engine
