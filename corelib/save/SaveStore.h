#pragma once
// The preference-store side of SavableData: record texts by key, and the one
// log line for a record that cannot be read. Kept out of the template so every
// record type shares one reading path and one message.
#include <optional>
#include <string_view>

#include "engine/storage/Json.h"

namespace corelib {

class SaveStore {
public:
    // An unreadable record's text is copied to its key with this suffix.
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    // The JSON value stored under key; empty for an absent key or an empty text (a new game),
    // and, with one warning line, for a text that does not parse or when no store is installed.
    static std::optional<engine::JsonValue> Read(std::string_view key);
    // Writes value as compact JSON under key and flushes the store; one warning line when there
    // is no store or the flush fails.
    static void Write(std::string_view key, const engine::JsonValue& value);
    // Writes text (a record's compact JSON) under key and flushes the store, as Write does.
    static void WriteText(std::string_view key, std::string_view text);
    // Writes text under key without waiting for the disk (Prefs::SetStringInBackground): for
    // saves during play; the next flush makes it durable, if the store's own thread has not yet.
    static void WriteTextInBackground(std::string_view key, std::string_view text);
    // The warning for a stored text that cannot be read as the record; also keeps a copy of
    // the text under key + kUnreadableSuffix.
    static void WarnUnreadable(std::string_view key, std::string_view reason);
};

}  // namespace corelib
