/*
 * Wraps nlohmann's parser and writer so that failures come back as values. Parse first scans the
 * raw text for nesting depth, then parses it and turns an exception into an empty result with a
 * message. The typed readers look the member up with Find and check its kind before calling get,
 * which throws on a wrong kind.
 */
#include "engine/storage/Json.h"

#include <cstddef>
#include <limits>
#include <string>

namespace engine {

namespace {

// nlohmann's messages open with "[json.exception.parse_error.101] "; the rest is the useful part.
std::string WithoutExceptionId(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        if (const auto end = text.find("] "); end != std::string_view::npos) {
            // The 2 covers the bracket and the space after it. A message without such a prefix is
            // passed on whole.
            text.remove_prefix(end + 2);
        }
    }
    return std::string(text);
}

// The offset of the first bracket that opens a level deeper than Json::kMaxDepth, if any.
// Brackets inside strings do not count; whether the text is JSON at all is the parser's business.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escape covers one character: in "a\"[" the escaped quote does not end the string,
            // so the bracket stays uncounted, while in "\\" the second backslash is used up and
            // the next quote closes.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counts the level being opened before comparing: with a limit of 64 the 64th open
            // bracket passes and the 65th is reported.
            if (++depth > Json::kMaxDepth)
                return i;
        } else if (c == ']' || c == '}') {
            // Stray closing brackets can take the depth below zero; the parser then fails at the
            // first of them, before it reaches anything nested later.
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string Json::Dump(const JsonValue& value) {
    // The -1 keeps the text on one line and the false leaves non-ASCII characters unescaped. The
    // default error handler would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<JsonValue> Json::Parse(std::string_view text, std::string* error) {
    // Offsets count from 0 and the message from 1, so 65 opening brackets in a row fail at byte
    // 65.
    if (const std::optional<std::size_t> at = TooDeepAt(text)) {
        if (error) {
            *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " +
                     std::to_string(*at + 1);
        }
        return std::nullopt;
    }
    try {
        return JsonValue::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (error) {
            *error = WithoutExceptionId(e.what());
        }
        return std::nullopt;
    }
}

const JsonValue* Json::Find(const JsonValue& object, std::string_view member) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(member);
    // The pointer leads into object itself. Adding or erasing members can move them in an
    // ordered_json, so it must not be kept across such a change.
    return it == object.end() ? nullptr : &*it;
}

bool Json::GetBool(const JsonValue& object, std::string_view member, bool defaultValue) {
    const JsonValue* value = Find(object, member);
    return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

std::int32_t Json::GetInt(const JsonValue& object, std::string_view member,
                          std::int32_t defaultValue) {
    const JsonValue* value = Find(object, member);
    // A number written as 5.0 is a float to the parser and gives the default, too.
    if (value == nullptr || !value->is_number_integer()) {
        return defaultValue;
    }
    using Limits = std::numeric_limits<std::int32_t>;
    // Parsed integers without a minus sign are held as unsigned. Checking them as such keeps
    // values above the signed 64-bit range from turning negative; 3000000000 gives the default
    // instead of wrapping.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(Limits::max())
                   ? static_cast<std::int32_t>(number)
                   : defaultValue;
    }
    const auto number = value->get<std::int64_t>();
    return number >= Limits::min() && number <= Limits::max() ? static_cast<std::int32_t>(number)
                                                              : defaultValue;
}

float Json::GetFloat(const JsonValue& object, std::string_view member, float defaultValue) {
    const JsonValue* value = Find(object, member);
    return value && value->is_number() ? value->get<float>() : defaultValue;
}

std::string Json::GetString(const JsonValue& object, std::string_view member,
                            std::string_view defaultValue) {
    const JsonValue* value = Find(object, member);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

}  // namespace engine
