#pragma once
// A file layer for SQLite over the default one that can fail or crash at chosen moments:
// how the store tests show what a full disk, a read-only file, an I/O error or a kill in
// the middle of a commit do to saved progress, the same for every user (root included).
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <new>

namespace prefs_test {

struct Faults {
    // Returned by every write, truncate and sync of any file (0: they pass).
    int writeError = 0;
    // Returned by every read of the main file (0: they pass).
    int readError = 0;
    // The main file opens read-only, as a file without write permission does.
    bool readOnly = false;
    // The process kills itself with SIGKILL instead of making change number killAt
    // (counting from 1 after the last reset); 0: never.
    long killAt = 0;
    // Writes, truncates, syncs and deletes so far, and the syncs among them.
    long changes = 0;
    long syncs = 0;
};

inline Faults& CurrentFaults() {
    static Faults faults;
    return faults;
}

namespace fault_vfs {

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool mainDb;
};

inline sqlite3_vfs*& Real() {
    static sqlite3_vfs* real = nullptr;
    return real;
}

inline sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// Counts a change and kills the process when it is the chosen one.
inline void Change(bool sync = false) {
    Faults& faults = CurrentFaults();
    ++faults.changes;
    if (sync) ++faults.syncs;
    if (faults.killAt != 0 && faults.changes == faults.killAt) kill(getpid(), SIGKILL);
}

inline int Close(sqlite3_file* f) { return RealOf(f)->pMethods->xClose(RealOf(f)); }
inline int Read(sqlite3_file* f, void* p, int amount, sqlite3_int64 offset) {
    if (reinterpret_cast<File*>(f)->mainDb && CurrentFaults().readError != 0) return CurrentFaults().readError;
    return RealOf(f)->pMethods->xRead(RealOf(f), p, amount, offset);
}
inline int Write(sqlite3_file* f, const void* p, int amount, sqlite3_int64 offset) {
    Change();
    if (CurrentFaults().writeError != 0) return CurrentFaults().writeError;
    return RealOf(f)->pMethods->xWrite(RealOf(f), p, amount, offset);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    Change();
    if (CurrentFaults().writeError != 0) return CurrentFaults().writeError;
    return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
}
inline int Sync(sqlite3_file* f, int flags) {
    Change(true);
    if (CurrentFaults().writeError != 0) return CurrentFaults().writeError;
    return RealOf(f)->pMethods->xSync(RealOf(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
inline int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
inline int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
inline int CheckReservedLock(sqlite3_file* f, int* out) {
    return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
}
inline int FileControl(sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); }
inline int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
inline int DeviceCharacteristics(sqlite3_file* f) {
    return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
}
inline int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return RealOf(f)->pMethods->xShmMap(RealOf(f), page, size, extend, out);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}
inline void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
inline int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }
inline int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out);
}
inline int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, p);
}

inline const sqlite3_io_methods kMethods = {
    3,         Close,  Read,         Write,    Truncate,   Sync,       FileSize,
    Lock,      Unlock, CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics,
    ShmMap,    ShmLock, ShmBarrier,  ShmUnmap, Fetch,      Unfetch,
};

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (file->mainDb && CurrentFaults().readOnly) {
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods != nullptr ? &kMethods : nullptr;
    return rc;
}

inline int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    Change();
    return Real()->xDelete(Real(), name, syncDir);
}
inline int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return Real()->xAccess(Real(), name, flags, out); }
inline int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return Real()->xFullPathname(Real(), name, size, out);
}
inline int Randomness(sqlite3_vfs*, int size, char* out) { return Real()->xRandomness(Real(), size, out); }
inline int Sleep(sqlite3_vfs*, int microseconds) { return Real()->xSleep(Real(), microseconds); }
inline int CurrentTime(sqlite3_vfs*, double* out) { return Real()->xCurrentTime(Real(), out); }
inline int GetLastError(sqlite3_vfs*, int size, char* out) { return Real()->xGetLastError(Real(), size, out); }
inline int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return Real()->xCurrentTimeInt64(Real(), out); }

inline sqlite3_vfs& Vfs() {
    static sqlite3_vfs vfs = [] {
        Real() = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v{};
        v.iVersion = 2;
        v.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
        v.mxPathname = Real()->mxPathname;
        v.zName = "alley-faults";
        v.xOpen = Open;
        v.xDelete = Delete;
        v.xAccess = Access;
        v.xFullPathname = FullPathname;
        v.xRandomness = Randomness;
        v.xSleep = Sleep;
        v.xCurrentTime = CurrentTime;
        v.xGetLastError = GetLastError;
        v.xCurrentTimeInt64 = CurrentTimeInt64;
        return v;
    }();
    return vfs;
}

}  // namespace fault_vfs

// Makes the fault layer the default for connections opened from now on, with no fault set.
inline void InstallFaultVfs() {
    CurrentFaults() = Faults{};
    sqlite3_vfs_register(&fault_vfs::Vfs(), 1);
}

// Puts the default file layer back and clears the faults.
inline void RemoveFaultVfs() {
    sqlite3_vfs_unregister(&fault_vfs::Vfs());
    CurrentFaults() = Faults{};
}

}  // namespace prefs_test
