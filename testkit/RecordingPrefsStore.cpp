#include "testkit/RecordingPrefsStore.h"

#include "engine/storage/Prefs.h"

namespace engine::testing {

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
    values.SetString(key, value);
    const auto found = writes.find(key);
    if (found == writes.end())
        writes.emplace(std::string(key), 1);
    else
        ++found->second;
}

void RecordingPrefsStore::SetInt(std::string_view key, std::int32_t value) {
    values.SetInt(key, value);
}

std::string RecordingPrefsStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    return values.GetString(key, defaultValue);
}

std::int32_t RecordingPrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return values.GetInt(key, defaultValue);
}

bool RecordingPrefsStore::HasKey(std::string_view key) const {
    return values.HasKey(key);
}

void RecordingPrefsStore::DeleteKey(std::string_view key) {
    values.DeleteKey(key);
}

void RecordingPrefsStore::DeleteAll() {
    values.DeleteAll();
}

std::vector<PrefsEntry> RecordingPrefsStore::Entries() const {
    return values.Entries();
}

}  // namespace engine::testing
