#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/storage/MemoryPrefsStore.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/WriteBehind.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preference store on disk: one SQLite file "prefs.sqlite" in the data dir.
//
// Every Set and Delete is its own transaction (WAL journal, synchronous=FULL), so a crash or a
// kill leaves each key with its old or its new value, never half of one, and a returned call
// (but SetStringInBackground) is on disk. Reads are served from a cache loaded at open. Rows the
// store cannot read (a value that is neither a text nor a 32-bit integer) are left in the file
// untouched and skipped.
//
// SetStringInBackground hands the write to a thread of the store's own (WriteBehind), which
// writes the latest value of each key in its own transaction; every other call that writes, and
// closing, first waits for that thread, so writes reach the file in the order they were made.
//
// A write that fails (disk full, I/O error) logs one line; the value stays in the cache and is
// written again by the next Flush, or at the latest when the store is closed.
//
// The store assumes it is the only writer while it is open; a second process reading the file
// (such as `drivein prefs dump`) is fine.
class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    // Opens or creates dataDir/prefs.sqlite, creating dataDir and its parents when missing.
    // On failure returns null and sets *error (when given) to one line that names the path.
    // An existing file that is not a sound database is reported and left as it is.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& dataDir, std::string* error);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    // The database file's path.
    const std::string& Path() const { return path_; }

    void SetString(std::string_view key, std::string_view value) override;
    void SetStringInBackground(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;
    std::vector<PrefsEntry> Entries() const override;

private:
    SqlitePrefsStore(sqlite3* db, std::string path);

    bool Configure(std::string* reason);
    bool Load(std::string* reason);
    bool Prepare(std::string* reason);

    // Writes the cached state of key (its value, or its absence) to the file.
    bool WriteKey(std::string_view key);
    // Writes text under key; on the background thread.
    static bool WriteInBackground(void* store, std::string_view key, std::string_view text);
    // Waits for the background writes; those that failed are left to the next Flush.
    void Settle();
    bool WriteAll();
    bool WriteUnsaved();
    void Save(std::string_view key);
    void SaveAll();
    void ReportWriteFailure(std::string_view what) const;

    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::string path_;
    MemoryPrefsStore cache_;

    // Keys whose row may differ from the cache after a failed write, and whether a DeleteAll
    // failed to reach the file; Flush writes both.
    std::set<std::string, std::less<>> unsaved_;
    bool eraseAllUnsaved_ = false;

    WriteBehind background_{&SqlitePrefsStore::WriteInBackground, this};
};

}  // namespace engine
