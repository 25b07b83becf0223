#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// A stored preference value: a text or a 32-bit integer. A key holds one of the two at a time.
using PrefsValue = std::variant<std::string, std::int32_t>;

// One key of a preference store with its value, as listed by PrefsStore::Entries.
struct PrefsEntry {
    std::string key;
    PrefsValue value;

    bool IsText() const { return std::holds_alternative<std::string>(value); }
    bool IsInt() const { return std::holds_alternative<std::int32_t>(value); }

    friend bool operator==(const PrefsEntry&, const PrefsEntry&) = default;
};

}  // namespace engine
