#pragma once
// A SQLite VFS over the default one that can pretend, on demand, what a machine can do to the store's files
// but a test running as root cannot make the kernel do: a full disk, a read-only file (its mode bits do not
// stop root), a read-only folder, a disk that fails to read. Each fault answers the way the Unix VFS answers
// the real thing.
namespace ft::test {

enum class Fault {
    None,
    DiskFull,        // every write and growth of a file fails with SQLITE_FULL
    ReadOnlyFile,    // the main file opens only for reading, as SQLite falls back on EACCES
    ReadOnlyFolder,  // no file can be created or deleted; existing files stay writable
    ReadError,       // every read fails with SQLITE_IOERR_READ, as on a failing disk
};

class FaultyVfs {
public:
    // Registers the VFS once (not as the default) and returns its name, for DurableStore::Open.
    static const char* Name();
    static void Set(Fault fault);
};

}  // namespace ft::test
