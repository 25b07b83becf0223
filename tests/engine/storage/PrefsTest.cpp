/*
 * Checks that the static Prefs calls act on the installed store and that Install swaps it,
 * returning the one replaced. Each test puts the previous store back, as the slot is shared by the
 * process and the stores here are locals.
 */
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include "engine/storage/MemoryPrefsStore.h"
#include "tests/engine/storage/PrefsTestSupport.h"

namespace engine {
namespace {

TEST(Prefs, CallsReachTheInstalledStore) {
    MemoryPrefsStore store;
    PrefsStore* previous = Prefs::Install(&store);
    ASSERT_TRUE(Prefs::IsInstalled());

    Prefs::SetString("name", "Ann");
    Prefs::SetInt("sound", 0);
    Prefs::SetInt("gone", 1);
    Prefs::DeleteKey("gone");
    EXPECT_EQ(Prefs::GetString("name"), "Ann");
    EXPECT_EQ(Prefs::GetString("missing"), "");
    // A stored 0 is a value, not a missing key, so the default 1 is not used.
    EXPECT_EQ(Prefs::GetInt("sound", 1), 0);
    EXPECT_EQ(Prefs::GetInt("music", 1), 1);
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_TRUE(Prefs::HasKey("sound"));
    EXPECT_TRUE(Prefs::Flush());
    // gone was deleted, and the rest is listed by key.
    EXPECT_EQ(Prefs::Entries(), (std::vector<PrefsEntry>{Text("name", "Ann"), Int("sound", 0)}));
    ExpectHolds(store, Prefs::Entries());

    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::Entries().empty());
    EXPECT_EQ(Prefs::Install(previous), &store);
}

TEST(Prefs, InstallReturnsTheStoreItReplaces) {
    MemoryPrefsStore first;
    MemoryPrefsStore second;
    PrefsStore* previous = Prefs::Install(&first);
    EXPECT_EQ(Prefs::Install(&second), &first);
    EXPECT_EQ(&Prefs::Current(), &second);
    EXPECT_EQ(Prefs::Install(nullptr), &second);
    EXPECT_FALSE(Prefs::IsInstalled());
    Prefs::Install(previous);
}

// Death tests need a child process, which the web build's runs under node have not.
#if GTEST_HAS_DEATH_TEST
TEST(PrefsDeathTest, UseWithoutAStoreSaysWhatToDo) {
    PrefsStore* previous = Prefs::Install(nullptr);
    // The call runs and dies in a child process, so this process goes on to restore the store.
    EXPECT_DEATH(Prefs::GetInt("sound", 1), "call engine::Prefs::Install");
    Prefs::Install(previous);
}
#endif

}  // namespace
}  // namespace engine
