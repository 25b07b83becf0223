// A kill in the middle of saving costs at most the save under way: a writer saving both of the
// game's records through SaveStore on the SQLite store is killed at each call that changes the
// disk in turn (opening, both writes, closing), and every time the store opened afterwards holds
// each record whole, as its old or its new text.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "corelib/save/SaveStore.h"
#include "engine/storage/Json.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SqlitePrefsStore.h"
#include "game/data/GameData.h"
#include "game/data/WorldData.h"
#include "testkit/TempDir.h"
#include "testkit/WriteKillSwitch.h"

namespace corelib {
namespace {

using engine::testing::TempDir;
using engine::testing::WriteKillSwitch;

// The keys the game's two data controllers save under.
constexpr const char* kGameKey = "GameData";
constexpr const char* kWorldKey = "WorldData";

struct Records {
    engine::JsonValue game;
    engine::JsonValue world;
};

// The two records of a site with `pads` paid pads; `money` varies every count. Eighty pads make
// a world text of several pages, so that a save also grows or shrinks the file.
Records Progress(int pads, std::int32_t money) {
    game::GameData player;
    player.BagData.GetItem("money").SetItemCount(money);
    player.BagData.GetItem("popcorn").SetItemCount(money / 7);
    game::WorldData world;
    world.LevelData.LevelIndex = pads / 10;
    world.LevelData.Stars = pads % 10;
    world.MissionData.MissionIndex = pads;
    for (int i = 0; i < pads; ++i) {
        game::UnlockPointData& pad = world.GetUnlockPointData("parking-pad-" + std::to_string(i));
        pad.CollectedPrice = money % 100 + i;
        pad.LevelIndex = 1;
        pad.IsActive = true;
        world.GetItemStackGridData("pad-grid-" + std::to_string(i), i, i / 2);
    }
    world.GetIntValueData("visits").Value = money;
    return {player.ToJson(), world.ToJson()};
}

// Saves both records the way the game does, the player's first, then closes the store.
void SaveAndClose(const std::string& dir, const Records& records) {
    auto store = engine::SqlitePrefsStore::Open(dir, nullptr);
    if (!store)
        _exit(2);
    engine::Prefs::Install(store.get());
    SaveStore::Write(kGameKey, records.game);
    SaveStore::Write(kWorldKey, records.world);
    engine::Prefs::Install(nullptr);
}

// Runs `work` in a child process; the child's wait status.
int InChild(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

bool KilledBySigkill(int status) {
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The stored text of key, checked to be whole: the old or the new one.
void ExpectOldOrNew(const engine::PrefsStore& store, const char* key,
                    const engine::JsonValue& before, const engine::JsonValue& after) {
    const std::string text = store.GetString(key, "<missing>");
    EXPECT_TRUE(text == engine::Json::Dump(before) || text == engine::Json::Dump(after))
        << key << " holds neither text: " << text.substr(0, 200);
}

struct Case {
    const char* name;
    Records before;
    Records after;
    // Puts the old records in dir as the writer finds them.
    std::function<void(const std::string& dir, const Records& before)> setUp;
};

TEST(KilledSave, EveryRecordIsWholeAfterAKillAtEachWriteOfASave) {
    const auto closed = [](const std::string& dir, const Records& before) {
        SaveAndClose(dir, before);
    };
    // The old records are still in the store's log, not yet in the database: its last writer
    // was killed after saving them.
    const auto inTheLog = [](const std::string& dir, const Records& before) {
        const int status = InChild([&] {
            auto store = engine::SqlitePrefsStore::Open(dir, nullptr);
            engine::Prefs::Install(store.get());
            SaveStore::Write(kGameKey, before.game);
            SaveStore::Write(kWorldKey, before.world);
            kill(getpid(), SIGKILL);
        });
        ASSERT_TRUE(KilledBySigkill(status)) << status;
    };
    const std::vector<Case> cases = {
        {"a few pads more, from a closed store", Progress(3, 250), Progress(5, 40), closed},
        {"from records still in the log", Progress(3, 250), Progress(5, 40), inTheLog},
        {"a site that grows by pages", Progress(2, 10), Progress(80, 123456), closed},
        {"a site that shrinks by pages", Progress(80, 123456), Progress(1, 3), inTheLog},
    };
    int kills = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kill at write 1, 2, ... of the save until a save gets through whole.
        for (int killAt = 1;; ++killAt) {
            SCOPED_TRACE("killed before write " + std::to_string(killAt));
            ASSERT_LT(killAt, 1000) << "the save never completed";
            TempDir tmp;
            c.setUp(tmp.Path(), c.before);
            const int status = InChild([&] {
                WriteKillSwitch::Arm(killAt);
                SaveAndClose(tmp.Path(), c.after);
            });
            const bool completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            ASSERT_TRUE(completed || KilledBySigkill(status)) << "status " << status;

            const auto store = engine::SqlitePrefsStore::Open(tmp.Path(), nullptr);
            ASSERT_NE(store, nullptr);
            if (completed) {
                EXPECT_EQ(store->GetString(kGameKey, ""), engine::Json::Dump(c.after.game));
                EXPECT_EQ(store->GetString(kWorldKey, ""), engine::Json::Dump(c.after.world));
                break;
            }
            ++kills;
            ExpectOldOrNew(*store, kGameKey, c.before.game, c.after.game);
            ExpectOldOrNew(*store, kWorldKey, c.before.world, c.after.world);
        }
    }
    // Each save, with its store's opening and closing, makes many writes; all were aimed at.
    EXPECT_GE(kills, 50);
}

}  // namespace
}  // namespace corelib
