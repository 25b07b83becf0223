/*
 * Stores values through the memory store and tallies each text or integer write by key, repeats of
 * the same value included.
 */
#include "testkit/RecordingPrefsStore.h"

#include "engine/storage/Prefs.h"

namespace engine::testing {

// The map is declared before previous, so it already exists when this store becomes current.
RecordingPrefsStore::RecordingPrefsStore() : previous(Prefs::Install(this)) {}

RecordingPrefsStore::~RecordingPrefsStore() {
    Prefs::Install(previous);
}

int RecordingPrefsStore::Writes(std::string_view key) const {
    const auto found = writes.find(key);
    return found == writes.end() ? 0 : found->second;
}

int RecordingPrefsStore::Writes() const {
    int total = 0;
    for (const auto& [key, count] : writes) total += count;
    return total;
}

void RecordingPrefsStore::SetString(std::string_view key, std::string_view value) {
    MemoryPrefsStore::SetString(key, value);
    Count(key);
}

void RecordingPrefsStore::SetInt(std::string_view key, std::int32_t value) {
    MemoryPrefsStore::SetInt(key, value);
    Count(key);
}

void RecordingPrefsStore::Count(std::string_view key) {
    // The map's transparent comparison finds a view directly; a string is built only for a key's
    // first write.
    const auto found = writes.find(key);
    if (found == writes.end())
        writes.emplace(std::string(key), 1);
    else
        ++found->second;
}

}  // namespace engine::testing
