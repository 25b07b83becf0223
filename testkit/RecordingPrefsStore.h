#pragma once
// A memory preference store that counts the values (texts and integers) written to it, installed
// for its scope over whatever store was current (put back at the end). For tests of when records
// are written:
//   RecordingPrefsStore store;  ...play...  EXPECT_EQ(store.Writes("WorldData"), 1);
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/storage/MemoryPrefsStore.h"

namespace engine::testing {

class RecordingPrefsStore final : public MemoryPrefsStore {
public:
    RecordingPrefsStore();
    ~RecordingPrefsStore() override;
    RecordingPrefsStore(const RecordingPrefsStore&) = delete;
    RecordingPrefsStore& operator=(const RecordingPrefsStore&) = delete;

    // Values written under key since the store was made (or since ClearWrites).
    int Writes(std::string_view key) const;
    // Values written under any key.
    int Writes() const;
    // Forgets the counts, keeps the values.
    void ClearWrites() { writes.clear(); }

    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;

private:
    void Count(std::string_view key);

    std::map<std::string, int, std::less<>> writes;
    PrefsStore* previous;
};

}  // namespace engine::testing
