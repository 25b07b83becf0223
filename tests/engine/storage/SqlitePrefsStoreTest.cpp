/*
 * Tests the preference store against its SQLite file: locations it creates or refuses, rows it
 * cannot read, writes that fail, background writes and a writer killed midway. The usual path is
 * to open a store in a temporary directory, act on it, close it, and look at the file through a
 * second store or a raw connection. Closing or flushing comes first because the store may still
 * hold writes that have not reached the file. The crash test runs its writer in a forked child and
 * checks the file from the parent.
 */
#include "engine/storage/SqlitePrefsStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testkit/TempDir.h"
#include "testkit/WriteKillSwitch.h"
#include "tests/engine/storage/PrefsTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Replaces the whole file; the temporary stream closes it before the function returns.
void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Fails the test with the error text but still returns, so the result can be null; ASSERT_NE is
// not possible in a function that returns a value.
std::unique_ptr<SqlitePrefsStore> OpenOrFail(const std::string& dir) {
    std::string error;
    auto store = SqlitePrefsStore::Open(dir, &error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

// Runs sql on its own connection to the store's file, as another program would.
class RawConnection {
public:
    explicit RawConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawConnection() { sqlite3_close(db_); }
    void Exec(const std::string& sql) {
        char* message = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << sql << ": " << (message ? message : "");
        sqlite3_free(message);
    }
    int Count(const std::string& where) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = "SELECT count(*) FROM prefs WHERE " + where;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
        // -1 stands for a statement that failed, so that bad SQL cannot pass for a count of 0.
        const int count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return count;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(SqlitePrefsStore, CreatesTheDataDirWithItsParents) {
    TempDir tmp;
    const std::string dir = tmp.Sub("a/b/drivein");
    auto store = OpenOrFail(dir);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), dir + "/prefs.sqlite");
    EXPECT_TRUE(fs::is_regular_file(store->Path()));
}

struct BadPathCase {
    const char* name;
    // Prepares the bad location inside tmp and returns the data dir to open.
    std::function<std::string(const TempDir&)> setUp;
    // The path the error line must name, relative to tmp.
    const char* namedPath;
    // A file the failed open must leave byte for byte as it was, relative to tmp.
    const char* untouchedFile;
};

// Builds a real store file and overwrites a block in its middle, leaving the header at the start
// intact, so the first bytes still look like a database.
std::string DamagedDatabase(const TempDir& tmp) {
    const std::string dir = tmp.Sub("damaged");
    {
        auto store = OpenOrFail(dir);
        for (int i = 0; i < 200; ++i) {
            // 200 values of 100 bytes are 20000 bytes, more than the 4 * 4096 = 16384 checked
            // below, so the block to be damaged exists.
            store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    const std::string path = dir + "/prefs.sqlite";
    std::string bytes = ReadFile(path);
    EXPECT_GT(bytes.size(), 4u * 4096u);
    // Bytes 8192 to 12287, the third page if pages have SQLite's default size of 4096.
    std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\xA5');
    WriteFile(path, bytes);
    return dir;
}

TEST(SqlitePrefsStore, ABadLocationGivesOneErrorLineNamingThePathAndTouchesNothing) {
    const std::vector<BadPathCase> cases = {
        {"the data dir is a regular file",
         [](const TempDir& tmp) {
             WriteFile(tmp.Sub("file"), "x");
             return tmp.Sub("file");
         },
         "file", "file"},
        {"a parent of the data dir is a regular file",
         [](const TempDir& tmp) {
             WriteFile(tmp.Sub("file"), "x");
             return tmp.Sub("file/drivein");
         },
         "file/drivein", "file"},
        {"prefs.sqlite is a directory",
         [](const TempDir& tmp) {
             fs::create_directories(tmp.Sub("data/prefs.sqlite"));
             return tmp.Sub("data");
         },
         "data/prefs.sqlite", nullptr},
        {"prefs.sqlite is not a database",
         [](const TempDir& tmp) {
             fs::create_directories(tmp.Sub("data"));
             std::string text;
             for (int i = 0; i < 200; ++i) {
                 // 25 bytes a line make 5000, well past the 100 bytes of an SQLite header, so the
                 // file is not merely too short.
                 text += "my notes, not a database\n";
             }
             WriteFile(tmp.Sub("data/prefs.sqlite"), text);
             return tmp.Sub("data");
         },
         "data/prefs.sqlite", "data/prefs.sqlite"},
        {"prefs.sqlite is damaged", DamagedDatabase, "damaged/prefs.sqlite",
         "damaged/prefs.sqlite"},
    };
    for (const BadPathCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        const std::string dir = c.setUp(tmp);
        // Taken after setUp and before Open, so it holds the bytes Open must leave alone.
        const std::string before = c.untouchedFile ? ReadFile(tmp.Sub(c.untouchedFile)) : "";

        std::string error;
        EXPECT_EQ(SqlitePrefsStore::Open(dir, &error), nullptr);
        EXPECT_NE(error.find(tmp.Sub(c.namedPath)), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        if (c.untouchedFile) {
            EXPECT_EQ(ReadFile(tmp.Sub(c.untouchedFile)), before);
        }
    }
}

TEST(SqlitePrefsStore, AnUnwritableDataDirIsReported) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind root";
    }
    TempDir tmp;
    fs::create_directories(tmp.Sub("locked"));
    // Readable and enterable but not writable, so the database file cannot be created in it.
    chmod(tmp.Sub("locked").c_str(), 0500);
    std::string error;
    EXPECT_EQ(SqlitePrefsStore::Open(tmp.Sub("locked"), &error), nullptr);
    EXPECT_NE(error.find(tmp.Sub("locked")), std::string::npos) << error;
    chmod(tmp.Sub("locked").c_str(), 0700);
}

TEST(SqlitePrefsStore, RowsItCannotReadAreSkippedAndLeftInTheFile) {
    TempDir tmp;
    // The store is a temporary and closes at the end of the statement, before the raw connection
    // writes.
    OpenOrFail(tmp.Path())->SetInt("level", 3);
    // 1099511627776 is 2^40, an integer that SQLite holds but that does not fit in 32 bits.
    RawConnection(tmp.Sub("prefs.sqlite")).Exec("INSERT INTO prefs VALUES ('wide', 1099511627776)");

    ::testing::internal::CaptureStderr();
    auto store = OpenOrFail(tmp.Path());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("neither a text nor a 32-bit integer (1, left in the file)"),
              std::string::npos)
        << log;
    ExpectHolds(*store, {Int("level", 3)});
    // Writing another key and closing must leave the unread row alone, which a store that rewrote
    // the whole table would lose.
    store->SetInt("level", 4);
    store.reset();

    RawConnection raw(tmp.Sub("prefs.sqlite"));
    EXPECT_EQ(raw.Count("key = 'wide' AND value = 1099511627776"), 1);
    EXPECT_EQ(raw.Count("key = 'level' AND value = 4"), 1);
}

// Makes every write to the store's table fail, as a full disk would, while it exists.
class RefusedWrites {
public:
    // RAISE(ABORT) makes the statement fail and undoes its changes. Only inserts and deletes have
    // a trigger, so a plain UPDATE would not be refused.
    explicit RefusedWrites(const std::string& path) : raw_(path) {
        raw_.Exec(
            "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs"
            " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;"
            "CREATE TRIGGER refuse_delete BEFORE DELETE ON prefs"
            " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
    }
    ~RefusedWrites() { raw_.Exec("DROP TRIGGER refuse_insert; DROP TRIGGER refuse_delete;"); }

private:
    RawConnection raw_;
};

// A write that fails stays readable and reaches the file at the next Flush, or when the store
// closes.
TEST(SqlitePrefsStore, AFailedWriteIsKeptAndWrittenLater) {
    // whileRefused runs with the triggers in place, afterwards once they are dropped; expected is
    // also checked against a reopened store.
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> whileRefused;
        std::function<void(PrefsStore&)> afterwards;
        bool flushBeforeClose;
        std::vector<PrefsEntry> expected;
    };
    // In the last case the kept delete must be written before the later set: the other way round
    // it would remove c as well.
    const std::vector<Case> cases = {
        {"a set, flushed",
         [](PrefsStore& s) { s.SetString("a", "new"); },
         [](PrefsStore&) {},
         true,
         {Text("a", "new"), Int("old", 1)}},
        {"a set in the background, flushed",
         [](PrefsStore& s) { s.SetStringInBackground("a", "new"); },
         [](PrefsStore&) {},
         true,
         {Text("a", "new"), Int("old", 1)}},
        {"delete all and a later set, closed without flush",
         [](PrefsStore& s) { s.DeleteAll(); },
         [](PrefsStore& s) { s.SetInt("c", 1); },
         false,
         {Int("c", 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tmp;
        auto store = OpenOrFail(tmp.Path());
        store->SetString("a", "before");
        store->SetInt("old", 1);
        {
            RefusedWrites refused(store->Path());
            ::testing::internal::CaptureStderr();
            c.whileRefused(*store);
            EXPECT_FALSE(store->Flush());
            const std::string log = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find("prefs: cannot save"), std::string::npos) << log;
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
        }
        c.afterwards(*store);
        // Without the Flush, closing the store has to write what was kept.
        if (c.flushBeforeClose) {
            ExpectHolds(*store, c.expected);
            EXPECT_TRUE(store->Flush());
        }
        store.reset();
        ExpectHolds(*OpenOrFail(tmp.Path()), c.expected);
    }
}

TEST(SqlitePrefsStore, TextsSetInTheBackgroundAreReadAtOnceAndReachTheFileInOrder) {
    TempDir tmp;
    auto store = OpenOrFail(tmp.Path());
    for (int i = 0; i < 100; ++i)
        store->SetStringInBackground("a", "round-" + std::to_string(i));
    EXPECT_EQ(store->GetString("a", ""), "round-99");
    store->SetStringInBackground("b", "background");
    // A direct set must not be overwritten by the older background text for the same key.
    store->SetString("b", "at once");
    store->SetStringInBackground("c", "kept");
    ASSERT_TRUE(store->Flush());
    // A second store reads the file while the first is still open: flushed means written.
    ExpectHolds(*OpenOrFail(tmp.Path()),
                {Text("a", "round-99"), Text("b", "at once"), Text("c", "kept")});
}

// The writer of the crash test: rounds 1, 2, 3, ... each write kText<i> = "round-N" and
// kInt<i> = N for i = 0..9, in this order, one transaction each. After kRoundsBeforeKill rounds
// it is killed at its killAt-th call that changes the disk from then on.
constexpr int kKeys = 10;
// A whole round has to be in the file before the kill, so that keys the cut round did not reach
// have a value. With 2, the kill is armed for round 3 and values are 3 or 2.
constexpr int kRoundsBeforeKill = 2;

std::string TextKey(int i) {
    return "k" + std::to_string(i);
}
std::string IntKey(int i) {
    return "n" + std::to_string(i);
}

[[noreturn]] void WriteUntilKilled(const std::string& dir, int killAt) {
    testing::WriteKillSwitch::Arm(0);
    auto store = SqlitePrefsStore::Open(dir, nullptr);
    if (!store) {
        // _exit skips the cleanup that the child inherited from the test process; status 2 then
        // fails the parent's check for SIGKILL.
        _exit(2);
    }
    for (int round = 1;; ++round) {
        if (round == kRoundsBeforeKill + 1) {
            // Armed when the writes of rounds 1 and 2 have been made, so killAt counts from the
            // start of round 3.
            testing::WriteKillSwitch::Arm(killAt);
        }
        for (int i = 0; i < kKeys; ++i) {
            store->SetString(TextKey(i), "round-" + std::to_string(round));
            store->SetInt(IntKey(i), round);
        }
    }
}

// The round a text value was written in, or 0 when it is not a whole "round-N".
int RoundOfText(const std::string& text) {
    constexpr std::string_view prefix = "round-";
    // rfind from position 0 can match only at the start; a bare "round-" has no number.
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size()) {
        return 0;
    }
    int round = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + prefix.size(), end, round);
    // from_chars stops at the first character that is no digit, so "round-12x" leaves ptr short of
    // end and gives 0, as does a number too large for int.
    return ec == std::errc() && ptr == end ? round : 0;
}

// The store must hold the state after some prefix of the writer's writes: every key present and
// well-formed, the first keys of the write order at round R and the rest at round R - 1.
void ExpectAPrefixOfTheWrites(const PrefsStore& store) {
    // Filled in the order of the writes, k0, n0, k1, n1 and so on. A missing or malformed value
    // becomes 0 and fails below.
    std::vector<int> rounds;
    for (int i = 0; i < kKeys; ++i) {
        rounds.push_back(RoundOfText(store.GetString(TextKey(i), "<missing>")));
        rounds.push_back(store.GetInt(IntKey(i), 0));
    }
    EXPECT_EQ(store.Entries().size(), rounds.size());
    // k0 is written first in a round, so it holds the newest round that reached the file.
    const int last = rounds.front();
    EXPECT_GE(last, kRoundsBeforeKill);
    bool pastCut = false;
    for (std::size_t p = 0; p < rounds.size(); ++p) {
        // Once a value differs, all later ones must be a round older: 3, 3, 2, 2 passes, while 3,
        // 2, 3 fails at the last 3. If the kill comes before k0 is written, every value is 2,
        // which passes too.
        pastCut = pastCut || rounds[p] != last;
        EXPECT_EQ(rounds[p], pastCut ? last - 1 : last) << "write " << p << " of a round";
    }
}

TEST(SqlitePrefsStore, AKilledWriterLeavesEveryKeyWholeFromSomeRound) {
    // Kills at different writes of the round after the first ones: inside a key's transaction,
    // between two keys, early and late in the round.
    for (int attempt = 0; attempt < 6; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        TempDir tmp;
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The kill points are 1, 8, 15, 22, 29 and 36. The call does not return, so the child
            // never goes on into the parent's checks.
            WriteUntilKilled(tmp.Path(), 1 + attempt * 7);
        }
        int status = 0;
        waitpid(writer, &status, 0);
        // Any other end would mean that the writer was not cut off, and the check below would
        // prove nothing about a crash.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        auto store = OpenOrFail(tmp.Path());
        ASSERT_NE(store, nullptr);
        ExpectAPrefixOfTheWrites(*store);
    }
}

}  // namespace
}  // namespace engine
