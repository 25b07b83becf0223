#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/PrefsStore.h"

namespace engine {

// The preference store the game uses, reached statically. The application installs the store
// of its platform at start-up (SQLite in the data dir, memory in tests) and the game never knows
// which one it talks to. Every call but Install and IsInstalled needs an installed store; using
// Prefs without one is a programmer error and aborts with a message.
class Prefs {
public:
    // Makes store (not owned; it must outlive its installation) the current one, or none when
    // null. Returns the store installed before, so a caller can put it back.
    static PrefsStore* Install(PrefsStore* store);
    static bool IsInstalled();
    static PrefsStore& Current();

    static void SetString(std::string_view key, std::string_view value);
    // See PrefsStore::SetStringInBackground.
    static void SetStringInBackground(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Flush();
    static std::vector<PrefsEntry> Entries();
};

}  // namespace engine
