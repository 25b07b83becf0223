#pragma once
// The real preference store (SQLite) in a given folder, installed for its scope over whatever
// store was current (put back, then the file closed, at the end). For tests and benchmarks of
// what reaches the disk:
//   TempDir dir;  ScopedSqliteStore store(dir.Path());  ...play...
// Declare it before the TestWorld, so the world's shutdown (which saves) still finds it.
#include <memory>
#include <string>

#include "engine/storage/PrefsStore.h"
#include "engine/storage/SqlitePrefsStore.h"

namespace engine::testing {

class ScopedSqliteStore {
public:
    // Opens dataDir/prefs.sqlite; a store that cannot be opened is a broken test machine, so it
    // says why and exits.
    explicit ScopedSqliteStore(const std::string& dataDir);
    ~ScopedSqliteStore();
    ScopedSqliteStore(const ScopedSqliteStore&) = delete;
    ScopedSqliteStore& operator=(const ScopedSqliteStore&) = delete;

    SqlitePrefsStore& Store() { return *store; }

private:
    std::unique_ptr<SqlitePrefsStore> store;
    PrefsStore* previous = nullptr;
};

}  // namespace engine::testing
