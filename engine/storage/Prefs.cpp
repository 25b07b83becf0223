/*
 * Passes preference calls on to one process-wide store, fetched through Current on each call, so a
 * newly installed store serves the very next one. Install and IsInstalled use the pointer directly
 * and work without a store. No lock guards the pointer, and values and defaults are left to the
 * store.
 */
#include "engine/storage/Prefs.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

PrefsStore* current = nullptr;

}  // namespace

// A null result means that no store was installed before.
PrefsStore* Prefs::Install(PrefsStore* store) {
    PrefsStore* previous = current;
    current = store;
    return previous;
}

bool Prefs::IsInstalled() {
    return current != nullptr;
}

PrefsStore& Prefs::Current() {
    if (current == nullptr) {
        std::fprintf(stderr,
                     "engine::Prefs used before a store was installed: call "
                     "engine::Prefs::Install with a SqlitePrefsStore at start-up, or with a "
                     "MemoryPrefsStore in the test\n");
        // The function returns a reference, so it has nothing to give back without a store. abort
        // runs no destructors or exit handlers.
        std::abort();
    }
    // The reference stays bound to this store; code that keeps it across an Install goes on using
    // the old one.
    return *current;
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}

void Prefs::SetStringInBackground(std::string_view key, std::string_view value) {
    Current().SetStringInBackground(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current().GetString(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    Current().SetInt(key, value);
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Current().GetInt(key, defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    return Current().HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
    Current().DeleteKey(key);
}

void Prefs::DeleteAll() {
    Current().DeleteAll();
}

bool Prefs::Flush() {
    // The store's own result is passed on unchanged; a MemoryPrefsStore itself reports true.
    return Current().Flush();
}

std::vector<PrefsEntry> Prefs::Entries() {
    return Current().Entries();
}

}  // namespace engine
