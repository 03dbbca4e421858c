#pragma once
// The store's SQLite file: opening it with a verdict on what is wrong when it cannot be, reading all of it,
// committing single writes. Main thread only. The game reaches it through DurableStore, which holds every
// value in memory and keeps the ones the file cannot take yet.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.hpp"  // WriteResult

struct sqlite3;
struct sqlite3_stmt;

namespace ft {

class MemoryStore;

class SqliteStore {
public:
    // The file name the app keeps in its data folder.
    static constexpr std::string_view kFileName = "progress.sqlite3";

    struct Opened {
        std::unique_ptr<SqliteStore> store;
        // When there is no store: whether the file is proven bad (SQLite calls it corrupt or not a
        // database, it fails its check, or its table is not ours) rather than out of reach for now (full,
        // read-only, busy, locked, an I/O error).
        bool damaged = false;
        std::string reason;
    };

    // Opens or creates the store at `path` through the SQLite VFS `vfs` (nullptr: the default; tests
    // inject faults through one). Never moves, deletes or rewrites a file it finds bad.
    static Opened TryOpen(const std::filesystem::path& path, const char* vfs = nullptr);
    // How much of a file a look that writes nothing could see.
    enum class Seen {
        Nothing,
        MainFileOnly,  // commits still in a log or journal beside it were out of reach
        Everything,
    };
    // Copies the values of the store file at `path` into `into` without writing anything, where only
    // reading is possible.
    static Seen ReadAll(const std::filesystem::path& path, const char* vfs, MemoryStore& into);

    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Copies every value in the file into `into`; false when the file cannot be read.
    bool CopyInto(MemoryStore& into);
    // Each write is committed when the call returns.
    WriteResult SetInt(std::string_view key, int32_t value);
    WriteResult SetFloat(std::string_view key, float value);
    // Checkpoints the write-ahead log into the main file and syncs it.
    void Flush();
    // Writes between Begin and Commit are committed together; Rollback drops them.
    WriteResult Begin();
    WriteResult Commit();
    void Rollback();

private:
    SqliteStore(sqlite3* db, sqlite3_stmt* write);
    WriteResult Write(std::string_view key, int type, int64_t value);
    WriteResult Exec(const char* sql);

    sqlite3* db_;
    sqlite3_stmt* write_;
};

}  // namespace ft
