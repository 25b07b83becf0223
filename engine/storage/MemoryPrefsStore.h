#pragma once
#include <map>

#include "engine/storage/PrefsStore.h"

namespace engine {

// A preference store that lives in memory only: for tests (a test store may derive from it to
// watch its writes), and as the read cache of the persistent stores.
class MemoryPrefsStore : public PrefsStore {
public:
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override { return true; }
    std::vector<PrefsEntry> Entries() const override;

    // The stored value of key, or null when the key is missing. Valid until the key changes.
    const PrefsValue* Find(std::string_view key) const;

private:
    void Set(std::string_view key, PrefsValue value);

    // std::less<> lets lookups take a string_view without building a string.
    std::map<std::string, PrefsValue, std::less<>> values_;
};

}  // namespace engine
