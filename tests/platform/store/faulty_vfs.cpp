/*
 * A SQLite VFS that hands its work to the default VFS and makes chosen operations fail while a
 * fault is set. Name registers it on first use and returns the name to open databases with; Set
 * switches the fault. Open places a small header in front of the base VFS's file and points it at
 * kMethods, through which later calls reach the inner file. Read and disk-full faults are checked
 * on each call and so affect files already open, while the read-only faults act when files are
 * opened or deleted.
 */
#include "tests/platform/store/faulty_vfs.hpp"

#include <sqlite3.h>

namespace ft::test {
namespace {

Fault current = Fault::None;
// Null until Name has run Make once; the functions below use it without checking.
sqlite3_vfs* base = nullptr;

// Our file: the methods below, followed in the same allocation by the base VFS's own file.
struct File {
    // This must stay the first member, because SQLite passes a sqlite3_file pointer that is cast
    // back to File.
    sqlite3_file self;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real();
}

// Passes a call on to the base VFS's file unchanged, or fails it with `code` while `fault` is on.
template <auto Method, Fault fault = Fault::None, int code = SQLITE_OK>
struct Forward;
// Matching on the member pointer's type yields the return and argument types, so one template fits
// every method in the table.
template <typename R, typename... A, R (*sqlite3_io_methods::*Method)(sqlite3_file*, A...), Fault fault,
          int code>
struct Forward<Method, fault, code> {
    static R Call(sqlite3_file* f, A... args) {
        // Without a fault the check is dropped at compile time. xShmBarrier needs that, since it
        // returns void and could not return a code.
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
// The entries follow the field order of sqlite3_io_methods. Version 3 tells SQLite that the
// shared-memory and fetch methods are present, so the base file has to provide them too.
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

// SQLite passes a null name for temporary files, which counts as not existing.
bool Exists(const char* name) {
    int exists = 0;
    return name && base->xAccess(base, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && exists;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite closes a file whose methods are set even when opening it failed, so they stay null
    // until the base open succeeds.
    file->pMethods = nullptr;
    // A read-only folder still lets existing files be opened, even with the create flag; only
    // making a new one fails.
    if (current == Fault::ReadOnlyFolder && (flags & SQLITE_OPEN_CREATE) && !Exists(name))
        return SQLITE_CANTOPEN;
    // Only the main database is downgraded: read-write plus create becomes read-only, and the
    // other flags stay.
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
// Passes a call on to the base VFS unchanged.
template <auto Method>
struct ForwardVfs;
template <typename R, typename... A, R (*sqlite3_vfs::*Method)(sqlite3_vfs*, A...)>
struct ForwardVfs<Method> {
    static R Call(sqlite3_vfs*, A... args) { return (base->*Method)(base, args...); }
};
template <auto Method>
constexpr auto kForwardVfs = &ForwardVfs<Method>::Call;

sqlite3_vfs Make() {
    base = sqlite3_vfs_find(nullptr);
    sqlite3_vfs v{};
    v.iVersion = 2;
    // SQLite allocates this many bytes per open file, which must cover the header and the base
    // file behind it.
    v.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    v.mxPathname = base->mxPathname;
    v.zName = "faulty";
    v.xOpen = Open;
    v.xDelete = Delete;
    v.xAccess = kForwardVfs<&sqlite3_vfs::xAccess>;
    v.xFullPathname = kForwardVfs<&sqlite3_vfs::xFullPathname>;
    v.xDlOpen = kForwardVfs<&sqlite3_vfs::xDlOpen>;
    v.xDlError = kForwardVfs<&sqlite3_vfs::xDlError>;
    v.xDlSym = kForwardVfs<&sqlite3_vfs::xDlSym>;
    v.xDlClose = kForwardVfs<&sqlite3_vfs::xDlClose>;
    v.xRandomness = kForwardVfs<&sqlite3_vfs::xRandomness>;
    v.xSleep = kForwardVfs<&sqlite3_vfs::xSleep>;
    v.xCurrentTime = kForwardVfs<&sqlite3_vfs::xCurrentTime>;
    v.xGetLastError = kForwardVfs<&sqlite3_vfs::xGetLastError>;
    v.xCurrentTimeInt64 = kForwardVfs<&sqlite3_vfs::xCurrentTimeInt64>;
    return v;
}

}  // namespace

const char* FaultyVfs::Name() {
    static sqlite3_vfs vfs = Make();
    // SQLite keeps the pointer, so the VFS is static. The 0 leaves the default VFS in place for
    // everyone else.
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfs.zName : nullptr;
}

void FaultyVfs::Set(Fault fault) {
    current = fault;
}

}  // namespace ft::test
