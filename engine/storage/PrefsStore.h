#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/PrefsEntry.h"

namespace engine {

// A key-value preference store. Each key holds either a text or an integer; setting a key with
// the other kind replaces its value and kind. Reading a key with the wrong kind, or a missing key,
// gives the caller's default. Keys are case-sensitive. Called from the main thread only (a store
// may write on a thread of its own).
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // SetString for a caller that must not wait for the disk (a save during play): readers see
    // the value at once, and a store on disk makes it durable soon, off the caller's thread;
    // Flush waits for it. A store in memory simply sets it.
    virtual void SetStringInBackground(std::string_view key, std::string_view value) {
        SetString(key, value);
    }
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every change so far durable. True when nothing is left unsaved.
    virtual bool Flush() = 0;

    // Every key with its value, sorted by key.
    virtual std::vector<PrefsEntry> Entries() const = 0;
};

}  // namespace engine
