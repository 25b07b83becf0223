/*
 * Moves record texts between SavableData and engine::Prefs, with CanUse as the gate in front of
 * each read and write. The writing calls return nothing, so a failure there shows only as a line
 * on stderr. Parsing happens here, while a text that parses but does not fit its record type is
 * found by SavableData, which then reports it through WarnUnreadable as well.
 */
#include "corelib/save/SaveStore.h"

#include <cstdio>
#include <string>

#include "engine/storage/Prefs.h"

namespace corelib {

namespace {

// A record without a store (or a key) cannot be kept; say so once per attempt.
bool CanUse(std::string_view key, const char* action) {
    // The key is tested before the store because the second message prints it.
    if (key.empty()) {
        std::fprintf(stderr, "warning: a saved record has no key; not %s\n", action);
        return false;
    }
    if (!engine::Prefs::IsInstalled()) {
        std::fprintf(stderr, "warning: no preference store installed; record \"%.*s\" not %s\n",
                     static_cast<int>(key.size()), key.data(), action);
        return false;
    }
    return true;
}

}  // namespace

std::optional<engine::JsonValue> SaveStore::Read(std::string_view key) {
    if (!CanUse(key, "read"))
        return std::nullopt;
    const std::string text = engine::Prefs::GetString(key);
    if (text.empty())
        return std::nullopt;
    std::string error;
    std::optional<engine::JsonValue> value = engine::Json::Parse(text, &error);
    // The empty value is still returned after the warning, so SavableData::Load gives false and
    // leaves its record as it was.
    if (!value)
        WarnUnreadable(key, error);
    return value;
}

void SaveStore::Write(std::string_view key, const engine::JsonValue& value) {
    WriteText(key, engine::Json::Dump(value));
}

void SaveStore::WriteText(std::string_view key, std::string_view text) {
    if (!CanUse(key, "written"))
        return;
    engine::Prefs::SetString(key, text);
    // The text has already been handed to the store by now, so a failed flush is only reported and
    // nothing is rolled back.
    if (!engine::Prefs::Flush()) {
        std::fprintf(stderr, "warning: record \"%.*s\" was written but could not be flushed\n",
                     static_cast<int>(key.size()), key.data());
    }
}

void SaveStore::WriteTextInBackground(std::string_view key, std::string_view text) {
    if (CanUse(key, "written"))
        engine::Prefs::SetStringInBackground(key, text);
}

void SaveStore::WarnUnreadable(std::string_view key, std::string_view reason) {
    // The next save replaces the text; a copy beside it keeps the player's
    // data for whoever wants to recover it by hand.
    const std::string backupKey = std::string(key) + kUnreadableSuffix;
    if (engine::Prefs::IsInstalled()) {
        // Copies what is under key at this moment, so it has to run before the next save of that
        // record. For the key "WorldData" the copy goes to "WorldData.unreadable".
        engine::Prefs::SetString(backupKey, engine::Prefs::GetString(key));
    }
    std::fprintf(stderr,
                 "warning: saved record \"%.*s\" cannot be read (%.*s); starting from the "
                 "new-game record, the next save replaces it (a copy is kept under \"%s\")\n",
                 static_cast<int>(key.size()), key.data(), static_cast<int>(reason.size()),
                 reason.data(), backupKey.c_str());
}

}  // namespace corelib
