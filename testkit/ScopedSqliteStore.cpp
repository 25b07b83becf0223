/*
 * Opens an SQLite preference store and makes it current for one scope.
 */
#include "testkit/ScopedSqliteStore.h"

#include <cstdio>
#include <cstdlib>

#include "engine/storage/Prefs.h"

namespace engine::testing {

ScopedSqliteStore::ScopedSqliteStore(const std::string& dataDir) {
    std::string error;
    store = SqlitePrefsStore::Open(dataDir, &error);
    if (!store) {
        std::fprintf(stderr, "cannot open the test store: %s\n", error.c_str());
        std::exit(1);
    }
    previous = Prefs::Install(store.get());
}

ScopedSqliteStore::~ScopedSqliteStore() {
    // Runs before the members are destroyed, so the closing store is no longer the current one.
    Prefs::Install(previous);
}

}  // namespace engine::testing
