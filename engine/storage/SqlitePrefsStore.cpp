/*
 * Keeps preferences in one SQLite table and serves reads from an in-memory copy filled at open. A
 * change goes to the cache first and then to its row, so a failed write can be repeated from the
 * cache alone; the failed key, or a flag for a failed deletion of everything, is remembered until
 * a later write succeeds. The connection and the upsert statement are shared with the background
 * writer, so foreground writes call Settle before they touch either.
 */
#include "engine/storage/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <variant>

namespace engine {

namespace {

// The value column has no declared type, so SQLite keeps texts and integers as given instead of
// converting them; the check keeps the file to the two kinds the store knows.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('text', 'integer'))"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM prefs";

// Another process may hold the write lock for a moment (a reader checkpointing); wait for it
// rather than failing the write.
constexpr int kBusyTimeoutMs = 2000;

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The view points into SQLite's own buffer, so it must be used or copied before the statement
// steps again or is finalized. A NULL column gives an empty view.
std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// SQLite integers can be 64 bits wide: 2147483647 passes, while 2147483648 fails and Load skips
// its row.
bool FitsInt32(sqlite3_int64 value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// Steps a statement that returns no rows and readies it for the next use.
bool Run(sqlite3_stmt* stmt) {
    // The result is kept before the reset. Bindings survive a reset, so a statement with
    // parameters is bound anew before each Run.
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

// Binds the key as ?1, its place in both kUpsert and kErase. SQLITE_STATIC makes no copy, so the
// key's bytes must stay in place until the statement has run.
void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reads the file through once; fails on a file that is not a database or is damaged, before
// anything is written to it.
bool CheckIntegrity(sqlite3* db, std::string* reason) {
    sqlite3_stmt* stmt = nullptr;
    // A single row "ok" means no problem was found; the argument 1 stops at the first problem. A
    // file that is not a database gives an error code instead of a row.
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
    }
    bool ok = false;
    if (rc == SQLITE_ROW) {
        std::string result(ColumnText(stmt, 0));
        ok = result == "ok";
        if (!ok) {
            std::replace(result.begin(), result.end(), '\n', ' ');  // keep the report one line
            *reason = "the database is damaged (" + result + ")";
        }
    } else {
        *reason = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return ok;
}

}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& dataDir,
                                                         std::string* error) {
    auto fail = [error](std::string line) {
        if (error) {
            *error = std::move(line);
        }
        return std::unique_ptr<SqlitePrefsStore>();
    };
    if (dataDir.empty()) {
        return fail("cannot open the preference store: no data directory given");
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::error_code statEc;
    if (!std::filesystem::is_directory(dataDir, statEc)) {
        return fail("cannot create data directory " + Quoted(dataDir) + ": " +
                    (ec ? ec.message() : std::string("it is not a directory")));
    }

    std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    if (std::filesystem::is_directory(path, statEc)) {
        return fail("cannot open preference store " + Quoted(path) + ": it is a directory");
    }
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store owns the handle from here on, so every failure below closes it.
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(db, path));
    std::string reason;
    // The order matters: Configure creates the table if it is missing, and Load and Prepare cannot
    // compile their statements without it.
    if (rc == SQLITE_OK && store->Configure(&reason) && store->Load(&reason) &&
        store->Prepare(&reason)) {
        return store;
    }
    // The message is read while the store still owns the handle; returning destroys the store and
    // closes it.
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
    }
    return fail("cannot open preference store " + Quoted(path) + ": " + reason);
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)) {}

SqlitePrefsStore::~SqlitePrefsStore() {
    // Waiting first leaves the writer thread idle, so no statement is finalized while in use, and
    // brings its failures into unsaved_ for the last Flush. After a failed Open the statements may
    // be null, which sqlite3_finalize accepts.
    Settle();
    if (!unsaved_.empty() || eraseAllUnsaved_) {
        Flush();
    }
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(eraseAll_);
    sqlite3_close(db_);
}

bool SqlitePrefsStore::Configure(std::string* reason) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The check comes first because switching to WAL and creating the table can both write to the
    // file.
    if (!CheckIntegrity(db_, reason)) {
        return false;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        *reason = "the file is read-only";
        return false;
    }
    // WAL with a full sync makes each commit atomic and durable with one sync of the log.
    if (!Exec(db_, "PRAGMA journal_mode=WAL") || !Exec(db_, "PRAGMA synchronous=FULL") ||
        !Exec(db_, kCreateTable)) {
        *reason = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

bool SqlitePrefsStore::Load(std::string* reason) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr) != SQLITE_OK) {
        *reason = sqlite3_errmsg(db_);
        return false;
    }
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::string_view key = ColumnText(stmt, 0);
        const int type = sqlite3_column_type(stmt, 1);
        if (type == SQLITE_TEXT) {
            cache_.SetString(key, ColumnText(stmt, 1));
        } else if (type == SQLITE_INTEGER && FitsInt32(sqlite3_column_int64(stmt, 1))) {
            cache_.SetInt(key, static_cast<std::int32_t>(sqlite3_column_int64(stmt, 1)));
        } else {
            // Such a key reads as missing; its row stays until a Set or Delete of that key, or
            // DeleteAll, replaces or removes it.
            ++skipped;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        *reason = sqlite3_errmsg(db_);
        return false;
    }
    if (skipped > 0) {
        std::fprintf(stderr,
                     "prefs: ignoring entries of \"%s\" that are neither a text nor a 32-bit "
                     "integer (%d, left in the file)\n",
                     path_.c_str(), skipped);
    }
    return true;
}

bool SqlitePrefsStore::Prepare(std::string* reason) {
    const bool ok = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) == SQLITE_OK &&
                    sqlite3_prepare_v2(db_, kErase, -1, &erase_, nullptr) == SQLITE_OK &&
                    sqlite3_prepare_v2(db_, kEraseAll, -1, &eraseAll_, nullptr) == SQLITE_OK;
    if (!ok) {
        *reason = sqlite3_errmsg(db_);
    }
    return ok;
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    // Without the wait, an older background value for the same key could land after this one, and
    // both threads could bind upsert_ at once.
    Settle();
    cache_.SetString(key, value);
    Save(key);
}

void SqlitePrefsStore::SetStringInBackground(std::string_view key, std::string_view value) {
    // No Settle here, since the caller must not wait; the writer thread works from the posted text
    // and does not read the cache.
    cache_.SetString(key, value);
    background_.Post(key, value);
}

void SqlitePrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Settle();
    cache_.SetInt(key, value);
    Save(key);
}

std::string SqlitePrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

std::int32_t SqlitePrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

bool SqlitePrefsStore::HasKey(std::string_view key) const {
    return cache_.HasKey(key);
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    Settle();
    cache_.DeleteKey(key);
    Save(key);
}

void SqlitePrefsStore::DeleteAll() {
    Settle();
    cache_.DeleteAll();
    SaveAll();
}

bool SqlitePrefsStore::Flush() {
    Settle();
    if (unsaved_.empty() && !eraseAllUnsaved_) {
        return true;
    }
    // IMMEDIATE takes the write lock at the start, so a wait for another process happens here and
    // not between the writes. The failure records are cleared only after COMMIT, so a failed flush
    // can be repeated whole.
    bool ok = Exec(db_, "BEGIN IMMEDIATE");
    if (ok) {
        ok = (eraseAllUnsaved_ ? WriteAll() : WriteUnsaved()) && Exec(db_, "COMMIT");
    }
    if (!ok) {
        // Reported before the rollback, which would replace the error message SQLite holds.
        ReportWriteFailure("the pending changes");
        Exec(db_, "ROLLBACK");
        return false;
    }
    unsaved_.clear();
    eraseAllUnsaved_ = false;
    return true;
}

std::vector<PrefsEntry> SqlitePrefsStore::Entries() const {
    return cache_.Entries();
}

// The cache decides: a missing key deletes the row, a present one inserts or updates it, so a
// retry after several changes writes only the newest state.
bool SqlitePrefsStore::WriteKey(std::string_view key) {
    const PrefsValue* value = cache_.Find(key);
    if (value == nullptr) {
        BindKey(erase_, key);
        return Run(erase_);
    }
    BindKey(upsert_, key);
    if (const auto* text = std::get_if<std::string>(value)) {
        sqlite3_bind_text(upsert_, 2, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_int(upsert_, 2, std::get<std::int32_t>(*value));
    }
    return Run(upsert_);
}

// Works from the text passed in, not from cache_, which the main thread may be changing meanwhile.
// A failure is returned rather than put into unsaved_, which belongs to the main thread; Settle
// collects it later.
bool SqlitePrefsStore::WriteInBackground(void* store, std::string_view key, std::string_view text) {
    auto& self = *static_cast<SqlitePrefsStore*>(store);
    BindKey(self.upsert_, key);
    sqlite3_bind_text(self.upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    if (Run(self.upsert_))
        return true;
    self.ReportWriteFailure(Quoted(key));
    return false;
}

void SqlitePrefsStore::Settle() {
    // Only keys come back: Flush takes their values from the cache, which may be newer than the
    // text that failed.
    for (std::string& key : background_.Drain()) unsaved_.insert(std::move(key));
}

// Runs inside Flush's transaction. If DeleteAll failed and SetInt("a", 1) then succeeded, the file
// holds the old rows and a; deleting all and writing the cache leaves just a.
bool SqlitePrefsStore::WriteAll() {
    if (!Run(eraseAll_)) {
        return false;
    }
    for (const PrefsEntry& entry : cache_.Entries()) {
        if (!WriteKey(entry.key)) {
            return false;
        }
    }
    return true;
}

bool SqlitePrefsStore::WriteUnsaved() {
    for (const std::string& key : unsaved_) {
        if (!WriteKey(key)) {
            return false;
        }
    }
    return true;
}

void SqlitePrefsStore::Save(std::string_view key) {
    if (WriteKey(key)) {
        if (auto it = unsaved_.find(key); it != unsaved_.end()) {
            unsaved_.erase(it);
        }
        return;
    }
    unsaved_.emplace(key);
    ReportWriteFailure(Quoted(key));
}

void SqlitePrefsStore::SaveAll() {
    // With the table and the cache both empty, earlier failed keys need no retry. On failure the
    // flag makes Flush rewrite the whole table.
    if (Run(eraseAll_)) {
        unsaved_.clear();
        eraseAllUnsaved_ = false;
        return;
    }
    eraseAllUnsaved_ = true;
    ReportWriteFailure("the deletion of all keys");
}

void SqlitePrefsStore::ReportWriteFailure(std::string_view what) const {
    std::fprintf(stderr,
                 "prefs: cannot save %.*s to \"%s\": %s; kept in memory and written again at the "
                 "next flush\n",
                 static_cast<int>(what.size()), what.data(), path_.c_str(), sqlite3_errmsg(db_));
}

}  // namespace engine
