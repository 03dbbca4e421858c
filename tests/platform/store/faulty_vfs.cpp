#include "tests/platform/store/faulty_vfs.hpp"

#include <sqlite3.h>

namespace ft::test {
namespace {

Fault current = Fault::None;
sqlite3_vfs* base = nullptr;

// Our file: the methods below, followed in the same allocation by the base VFS's own file.
struct File {
    sqlite3_file self;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real();
}

// Passes a call on to the base VFS's file unchanged, or fails it with `code` while `fault` is on.
template <auto Method, Fault fault = Fault::None, int code = SQLITE_OK>
struct Forward;
template <typename R, typename... A, R (*sqlite3_io_methods::*Method)(sqlite3_file*, A...), Fault fault, int code>
struct Forward<Method, fault, code> {
    static R Call(sqlite3_file* f, A... args) {
        if constexpr (fault != Fault::None) {
            if (current == fault) return code;
        }
        return (Real(f)->pMethods->*Method)(Real(f), args...);
    }
};
template <auto Method, Fault fault = Fault::None, int code = SQLITE_OK>
constexpr auto kForward = &Forward<Method, fault, code>::Call;

int FileControl(sqlite3_file* f, int op, void* arg) {
    // Growing a file ahead of writes is a write too.
    if (op == SQLITE_FCNTL_SIZE_HINT && current == Fault::DiskFull) return SQLITE_FULL;
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}

using M = sqlite3_io_methods;
const sqlite3_io_methods kMethods = {3,
                                     kForward<&M::xClose>,
                                     kForward<&M::xRead, Fault::ReadError, SQLITE_IOERR_READ>,
                                     kForward<&M::xWrite, Fault::DiskFull, SQLITE_FULL>,
                                     kForward<&M::xTruncate>,
                                     kForward<&M::xSync>,
                                     kForward<&M::xFileSize>,
                                     kForward<&M::xLock>,
                                     kForward<&M::xUnlock>,
                                     kForward<&M::xCheckReservedLock>,
                                     FileControl,
                                     kForward<&M::xSectorSize>,
                                     kForward<&M::xDeviceCharacteristics>,
                                     kForward<&M::xShmMap>,
                                     kForward<&M::xShmLock>,
                                     kForward<&M::xShmBarrier>,
                                     kForward<&M::xShmUnmap>,
                                     kForward<&M::xFetch>,
                                     kForward<&M::xUnfetch>};

bool Exists(const char* name) {
    int exists = 0;
    return name && base->xAccess(base, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && exists;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    file->pMethods = nullptr;
    if (current == Fault::ReadOnlyFolder && (flags & SQLITE_OPEN_CREATE) && !Exists(name)) return SQLITE_CANTOPEN;
    if (current == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    File* ours = reinterpret_cast<File*>(file);
    const int code = base->xOpen(base, name, ours->real(), flags, outFlags);
    if (code == SQLITE_OK) file->pMethods = &kMethods;
    return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (current == Fault::ReadOnlyFolder) return SQLITE_IOERR_DELETE;
    return base->xDelete(base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return base->xAccess(base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return base->xFullPathname(base, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return base->xDlOpen(base, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    base->xDlError(base, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return base->xDlSym(base, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    base->xDlClose(base, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return base->xRandomness(base, size, out);
}
int Sleep(sqlite3_vfs*, int micros) {
    return base->xSleep(base, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return base->xCurrentTime(base, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return base->xGetLastError(base, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return base->xCurrentTimeInt64(base, out);
}

sqlite3_vfs Make() {
    base = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v{};
    v.iVersion = 2;
    v.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    v.mxPathname = base->mxPathname;
    v.zName = "faulty";
    v.xOpen = Open;
    v.xDelete = Delete;
    v.xAccess = Access;
    v.xFullPathname = FullPathname;
    v.xDlOpen = DlOpen;
    v.xDlError = DlError;
    v.xDlSym = DlSym;
    v.xDlClose = DlClose;
    v.xRandomness = Randomness;
    v.xSleep = Sleep;
    v.xCurrentTime = CurrentTime;
    v.xGetLastError = GetLastError;
    v.xCurrentTimeInt64 = CurrentTimeInt64;
    return v;
}

}  // namespace

const char* FaultyVfs::Name() {
    static sqlite3_vfs vfs = Make();
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}

void FaultyVfs::Set(Fault fault) {
    current = fault;
}

}  // namespace ft::test
