#pragma once
// One SQLite file, every write committed before the call returns. Main thread only. The game reaches it
// through DurableStore, which keeps values in memory while the file cannot take them.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace ft {

class MemoryStore;

class SqliteStore final : public KeyValueStore {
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
    // Copies every value of the store file at `path` into `into` without writing anything, where only
    // reading is possible; false when not even that works.
    static bool ReadAll(const std::filesystem::path& path, const char* vfs, MemoryStore& into);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int32_t GetInt(std::string_view key) override;
    WriteResult SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key) override;
    WriteResult SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override;
    // Checkpoints the write-ahead log into the main file and syncs it.
    void Flush() override;

private:
    struct Statements {
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        sqlite3_stmt* has = nullptr;
    };
    SqliteStore(sqlite3* db, Statements statements);
    bool Read(std::string_view key, int type, int64_t& value);
    WriteResult Write(std::string_view key, int type, int64_t value);
    void ReportReadFailure(std::string_view key);

    sqlite3* db_;
    Statements statements_;
    bool readFailing_ = false;  // a failed read was logged; quiet until one succeeds again
};

}  // namespace ft
