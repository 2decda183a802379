/*
 * Forwards file and VFS calls to SQLite's default VFS and lets a plan decide the fate of writes.
 * wrappedOpen opens the real file behind ours and installs kMethods, whose functions find the real
 * file again through real(). Only wrappedWrite consults the plan; reads, truncates, syncs and
 * deletes go straight through. The plan and the write count sit in the one instance that install()
 * returns, so all files opened through this VFS share them.
 */
#include "testing/FailingSqliteVfs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <csignal>
#include <mutex>

namespace vqtest {
namespace {

// Our file: the real VFS's file follows it in the same block.
struct WrappedFile {
    // Must stay the first member: SQLite passes a sqlite3_file pointer, which real() casts to
    // WrappedFile.
    sqlite3_file base;
    // Points just past this struct into memory SQLite allocated, so it is never freed on its own.
    sqlite3_file* real;
};

// Looked up once and cached. install() calls it before registering our VFS, which is not made the
// default, so calls cannot lead back to the wrappers.
sqlite3_vfs* realVfs() {
    static sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

sqlite3_file* real(sqlite3_file* file) {
    return reinterpret_cast<WrappedFile*>(file)->real;
}

// The real file closes first, while its methods are still reachable. A null pMethods then marks
// our file as closed to SQLite.
int wrappedClose(sqlite3_file* file) {
    int rc = real(file)->pMethods->xClose(real(file));
    file->pMethods = nullptr;
    return rc;
}
int wrappedRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}
// The plan is asked before the real write, so a failing write leaves the file untouched. Journal
// and WAL writes count just like those to the database file.
int wrappedWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (int rc = FailingSqliteVfs::install().beforeWrite(); rc != SQLITE_OK)
        return rc;
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}
int wrappedTruncate(sqlite3_file* file, sqlite3_int64 size) {
    return real(file)->pMethods->xTruncate(real(file), size);
}
int wrappedSync(sqlite3_file* file, int flags) {
    return real(file)->pMethods->xSync(real(file), flags);
}
int wrappedFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return real(file)->pMethods->xFileSize(real(file), size);
}
int wrappedLock(sqlite3_file* file, int lock) {
    return real(file)->pMethods->xLock(real(file), lock);
}
int wrappedUnlock(sqlite3_file* file, int lock) {
    return real(file)->pMethods->xUnlock(real(file), lock);
}
int wrappedCheckReservedLock(sqlite3_file* file, int* out) {
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}
int wrappedFileControl(sqlite3_file* file, int op, void* arg) {
    return real(file)->pMethods->xFileControl(real(file), op, arg);
}
int wrappedSectorSize(sqlite3_file* file) {
    return real(file)->pMethods->xSectorSize(real(file));
}
int wrappedDeviceCharacteristics(sqlite3_file* file) {
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}
int wrappedShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, out);
}
int wrappedShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}
void wrappedShmBarrier(sqlite3_file* file) {
    real(file)->pMethods->xShmBarrier(real(file));
}
int wrappedShmUnmap(sqlite3_file* file, int deleteFlag) {
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

// Version 2: the shared-memory calls WAL needs, without the memory-mapped reads of version 3.
const sqlite3_io_methods kMethods = {
    2,
    wrappedClose,
    wrappedRead,
    wrappedWrite,
    wrappedTruncate,
    wrappedSync,
    wrappedFileSize,
    wrappedLock,
    wrappedUnlock,
    wrappedCheckReservedLock,
    wrappedFileControl,
    wrappedSectorSize,
    wrappedDeviceCharacteristics,
    wrappedShmMap,
    wrappedShmLock,
    wrappedShmBarrier,
    wrappedShmUnmap,
    nullptr,
    nullptr,
};

// SQLite hands over one block of szOsFile bytes: our struct lies at its start and the real file
// right behind it.
int wrappedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<WrappedFile*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    file->pMethods = nullptr;
    int rc = realVfs()->xOpen(realVfs(), name, wrapped->real, flags, outFlags);
    // SQLite calls xClose after an open, even a failed one, when pMethods is set. Ours therefore
    // follows the real file: set if the real one needs closing, null if not.
    if (wrapped->real->pMethods != nullptr)
        file->pMethods = &kMethods;
    return rc;
}
int wrappedDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return realVfs()->xDelete(realVfs(), name, syncDir);
}
int wrappedAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs()->xAccess(realVfs(), name, flags, out);
}
int wrappedFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs()->xFullPathname(realVfs(), name, size, out);
}
int wrappedRandomness(sqlite3_vfs*, int size, char* out) {
    return realVfs()->xRandomness(realVfs(), size, out);
}
int wrappedSleep(sqlite3_vfs*, int microseconds) {
    return realVfs()->xSleep(realVfs(), microseconds);
}
int wrappedCurrentTime(sqlite3_vfs*, double* out) {
    return realVfs()->xCurrentTime(realVfs(), out);
}
int wrappedGetLastError(sqlite3_vfs*, int size, char* out) {
    // This method is optional in a VFS, so a missing one answers 0.
    return realVfs()->xGetLastError ? realVfs()->xGetLastError(realVfs(), size, out) : 0;
}

}  // namespace

// wrappedWrite calls this on each write, so it must leave the plan and the count alone. call_once
// keeps threads that arrive together from registering twice.
FailingSqliteVfs& FailingSqliteVfs::install() {
    static FailingSqliteVfs instance;
    static std::once_flag registered;
    std::call_once(registered, [] {
        // Static because SQLite keeps the pointer after registration and does not copy the struct.
        static sqlite3_vfs vfs{};
        // Version 1 tells SQLite not to look at the fields added later, which stay null here.
        vfs.iVersion = 1;
        // Room for both files in one block: with a WrappedFile of 16 bytes and a real file of 120,
        // SQLite allocates 136.
        vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + realVfs()->szOsFile;
        vfs.mxPathname = realVfs()->mxPathname;
        vfs.zName = kName;
        vfs.xOpen = wrappedOpen;
        vfs.xDelete = wrappedDelete;
        vfs.xAccess = wrappedAccess;
        vfs.xFullPathname = wrappedFullPathname;
        vfs.xRandomness = wrappedRandomness;
        vfs.xSleep = wrappedSleep;
        vfs.xCurrentTime = wrappedCurrentTime;
        vfs.xGetLastError = wrappedGetLastError;
        // The 0 keeps the default VFS in place; a store gets this one only by naming it.
        sqlite3_vfs_register(&vfs, 0);
    });
    return instance;
}

// With n = 3, writes 1 and 2 pass, and write 3 and later ones fail. The three fields are stored
// one after another, so set a plan while no other thread writes.
void FailingSqliteVfs::failFromWrite(int n, Failure failure) {
    writes_ = 0;
    failFrom_ = n;
    failure_ = failure;
}

int FailingSqliteVfs::beforeWrite() {
    // The atomic increment gives each write its own number, even when several connections write at
    // once. Writes are counted without a plan too.
    int write = ++writes_;
    // Loaded once so that the test below and the switch act on the same value.
    Failure failure = failure_.load();
    if (failure == Failure::None || write < failFrom_.load())
        return SQLITE_OK;
    switch (failure) {
        case Failure::Full:
            return SQLITE_FULL;
        case Failure::IoError:
            return SQLITE_IOERR_WRITE;
        case Failure::Kill:
            // The power cut: nothing after this write reaches the disk, no handler runs.
            ::kill(::getpid(), SIGKILL);
            ::_exit(137);
        // Already handled by the early return; listed so that the switch names each value.
        case Failure::None:
            break;
    }
    return SQLITE_OK;
}

}  // namespace vqtest
