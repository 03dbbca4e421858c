#pragma once
// The store on disk: one SQLite file, every write committed before the call returns. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace ft {

class SqliteStore final : public KeyValueStore {
public:
    // The file name the app keeps in its data folder.
    static constexpr std::string_view kFileName = "progress.sqlite3";

    // Opens or creates the store at `path`. A damaged or foreign file is moved aside (logged once) and a
    // fresh store started; if no file can be kept at all the result is an in-memory store (logged as an
    // error).
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& path);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int32_t GetInt(std::string_view key) override;
    void SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override;
    // Checkpoints the write-ahead log into the main file and syncs it.
    void Flush() override;
    void BeginBatch() override;
    void EndBatch() override;

private:
    struct Statements {
        sqlite3_stmt* read = nullptr;
        sqlite3_stmt* write = nullptr;
        sqlite3_stmt* has = nullptr;
    };
    // The store, or nullptr with the reason and whether the file itself is bad (rather than busy or out of
    // room).
    static std::unique_ptr<SqliteStore> TryOpen(const std::filesystem::path& path, std::string& reason,
                                                bool& damaged);
    SqliteStore(sqlite3* db, Statements statements);
    bool Read(std::string_view key, int type, int64_t& value);
    void Write(std::string_view key, int type, int64_t value);

    void ReportFailure(std::string_view what, std::string_view key);
    bool Exec(const char* sql);

    sqlite3* db_;
    Statements statements_;
    bool failing_ = false;  // a failure was logged; quiet until a write succeeds again
};

}  // namespace ft
