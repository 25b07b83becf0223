#pragma once
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/PrefsEntry.h"
#include "engine/storage/PrefsStore.h"

namespace engine {

inline void PrintTo(const PrefsEntry& entry, std::ostream* out) {
    *out << '"' << entry.key << "\": ";
    if (entry.IsText()) {
        *out << '"' << std::get<std::string>(entry.value) << '"';
    } else {
        *out << std::get<std::int32_t>(entry.value);
    }
}

inline PrefsEntry Text(std::string key, std::string value) {
    return {std::move(key), PrefsValue{std::move(value)}};
}

inline PrefsEntry Int(std::string key, std::int32_t value) {
    return {std::move(key), PrefsValue{value}};
}

// The store holds exactly these entries, and every read agrees with the listing: the key's own
// kind reads its value, the other kind reads the caller's default.
inline void ExpectHolds(const PrefsStore& store, const std::vector<PrefsEntry>& expected) {
    EXPECT_EQ(store.Entries(), expected);
    for (const PrefsEntry& entry : expected) {
        SCOPED_TRACE(entry.key);
        EXPECT_TRUE(store.HasKey(entry.key));
        if (entry.IsText()) {
            EXPECT_EQ(store.GetString(entry.key, "<default>"), std::get<std::string>(entry.value));
            EXPECT_EQ(store.GetInt(entry.key, -77), -77);
        } else {
            EXPECT_EQ(store.GetInt(entry.key, -77), std::get<std::int32_t>(entry.value));
            EXPECT_EQ(store.GetString(entry.key, "<default>"), "<default>");
        }
    }
}

}  // namespace engine
