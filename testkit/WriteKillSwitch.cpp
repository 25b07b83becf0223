/*
 * Slips a thin layer over SQLite's default file layer, so that one chosen disk-changing call ends
 * the process instead of running. Arm copies the default sqlite3_vfs, swaps in its own open and
 * delete, and registers the copy. Open then gives each file a method table whose entries forward
 * to the real file behind it. Writes, truncations, syncs and deletions pass through CountWrite
 * first, and share one counter across all files.
 */
#include "testkit/WriteKillSwitch.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

namespace engine::testing {
namespace {

// The count is raised before it is compared, so the first call is 1 and 0 matches none.
int killAt = 0;
int count = 0;
// The default layer found by the first Arm; null means nothing is registered yet.
sqlite3_vfs* base = nullptr;
// SQLite keeps the pointer it is given at registration, so this needs static lifetime.
sqlite3_vfs layer;

// Numbers one call that changes the disk; dies instead of letting call number killAt happen.
void CountWrite() {
    // With killAt 3, calls 1 and 2 return and are carried out; the third stops here.
    if (++count != killAt)
        return;
    kill(getpid(), SIGKILL);
    // Never returns to the caller, which would otherwise go on to make the call.
    for (;;) pause();
}

// The file as the layer hands it out: the normal layer's file follows in the same allocation.
struct File {
    // Must stay first: SQLite only knows this member's address, and Real casts it back to File.
    sqlite3_file file;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}
const sqlite3_io_methods& Methods(sqlite3_file* file) {
    return *Real(file)->pMethods;
}

int Close(sqlite3_file* f) {
    return Methods(f).xClose(Real(f));
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return Methods(f).xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    CountWrite();
    return Methods(f).xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    CountWrite();
    return Methods(f).xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    CountWrite();
    return Methods(f).xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Methods(f).xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Methods(f).xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Methods(f).xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Methods(f).xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Methods(f).xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Methods(f).xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Methods(f).xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Methods(f).xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Methods(f).xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Methods(f).xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Methods(f).xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Methods(f).xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Methods(f).xUnfetch(Real(f), offset, page);
}

// Entries are positional, in the field order of sqlite3_io_methods; version 3 includes the shared
// memory and Fetch entries.
constexpr sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* layered = reinterpret_cast<File*>(file);
    // The real file starts right behind this struct, in the room that Arm adds to szOsFile.
    layered->real = reinterpret_cast<sqlite3_file*>(layered + 1);
    const int rc = base->xOpen(base, name, layered->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open.
    file->pMethods = layered->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    CountWrite();
    return base->xDelete(base, name, syncDir);
}

}  // namespace

void WriteKillSwitch::Arm(int at) {
    killAt = at;
    count = 0;
    // By now the default is this layer itself: looking it up again would make Open call itself
    // without end.
    if (base)
        return;
    base = sqlite3_vfs_find(nullptr);
    // Entries not replaced below keep working as the normal layer's own.
    layer = *base;
    layer.zName = "write-kill-switch";
    layer.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    layer.xOpen = Open;
    layer.xDelete = Delete;
    sqlite3_vfs_register(&layer, 1);
}

}  // namespace engine::testing
