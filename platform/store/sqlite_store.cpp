#include "platform/store/sqlite_store.hpp"

#include <sqlite3.h>

#include <bit>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/move_aside.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

// Both types live in one integer column: an int as itself, a float as its IEEE-754 bit pattern. A REAL
// column would turn NaN into NULL and may drop the sign of -0.0; the bit pattern is exact for every float.
constexpr int kIntType = 0;
constexpr int kFloatType = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
constexpr const char* kReadSql = "SELECT type, value FROM kv WHERE key = ?1";
constexpr const char* kWriteSql =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kHasSql = "SELECT 1 FROM kv WHERE key = ?1";

std::string Quoted(const fs::path& path) {
    return std::string("'").append(path.string()).append("'");
}

// A string_view may carry a null pointer, which SQLite would bind as NULL rather than as "".
void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

void Finish(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);  // the bound key points into the caller's memory
}

// The first column of the first row a statement yields, or nothing when it fails or yields no row.
std::optional<std::string> FirstText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        result = text ? text : "";
    }
    sqlite3_finalize(statement);
    return result;
}

std::vector<std::string> ColumnNames(sqlite3* db) {
    std::vector<std::string> names;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &statement, nullptr) == SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
    sqlite3_finalize(statement);
    return names;
}

bool IsEmptyDatabase(sqlite3* db) {
    return FirstText(db, "SELECT count(*) FROM sqlite_schema") == "0";
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // Persistent: these live as long as the store and are reused for every call.
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
}

// Locks held by another process, memory and disk space pass; everything else means the file itself is bad.
bool IsPassing(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM ||
           primary == SQLITE_FULL;
}

// An open connection that is closed unless released: every early return of the opening steps cleans up.
struct Connection {
    sqlite3* db = nullptr;
    int code = SQLITE_OK;

    ~Connection() { sqlite3_close(db); }
    bool Open(const fs::path& path, int flags) {
        code = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (db) sqlite3_extended_result_codes(db, 1);
        if (db) sqlite3_busy_timeout(db, 1000);
        return code == SQLITE_OK;
    }
    int LastCode() const { return db ? sqlite3_extended_errcode(db) : code; }
    std::string Reason(std::string_view what) const {
        return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    }
    sqlite3* Release() { return std::exchange(db, nullptr); }
};

bool HasStoreTable(sqlite3* db) {
    return ColumnNames(db) == std::vector<std::string>{"key", "type", "value"};
}

// Reads an existing file without changing a byte of it: a writing connection would replay or delete a log
// left beside a damaged file when it closes, and switching a foreign database to WAL rewrites its header.
bool Inspect(const fs::path& path, std::string& reason, bool& damaged) {
    Connection connection;
    damaged = true;
    if (!connection.Open(path, SQLITE_OPEN_READONLY)) {
        damaged = !IsPassing(connection.LastCode());
        reason = connection.Reason("could not open");
        return false;
    }
    // The file is small, so checking every page at start is cheap and keeps damage from surfacing mid-game.
    const auto check = FirstText(connection.db, "PRAGMA quick_check");
    if (check != "ok") {
        damaged = !IsPassing(connection.LastCode());
        reason =
            check ? "the file failed its check: " + *check : connection.Reason("the file cannot be read");
        return false;
    }
    if (HasStoreTable(connection.db) || IsEmptyDatabase(connection.db)) return true;
    reason = "not a store of this game (unexpected tables or columns)";
    return false;
}

// WAL with synchronous=NORMAL: a commit is a write to the log, which survives a killed process; a power cut
// may lose the last commits but never corrupts the file, and the main thread never waits on an fsync per
// write. The game is the file's only user, so it holds the lock for as long as it runs: the log's index then
// lives in memory, and a read costs no file-lock calls (about five times cheaper here).
bool Configure(Connection& connection, std::string& reason) {
    if (sqlite3_db_readonly(connection.db, "main") == 1) {
        reason = "the file is read-only";
        return false;
    }
    sqlite3_exec(connection.db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (FirstText(connection.db, "PRAGMA journal_mode=WAL") != "wal") {
        reason = connection.Reason("could not switch to write-ahead logging");
        return false;
    }
    const std::string setup = std::string("PRAGMA synchronous=NORMAL; ") + kCreateTable;
    if (sqlite3_exec(connection.db, setup.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    reason = connection.Reason("could not set up the file");
    return false;
}

std::unique_ptr<KeyValueStore> InMemory(const fs::path& path, std::string_view reason) {
    Log::Error("store: cannot keep progress in " + Quoted(path) + " (" + std::string(reason) +
               "); using an in-memory store, progress will not be saved");
    return std::make_unique<MemoryStore>();
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::TryOpen(const fs::path& path, std::string& reason, bool& damaged) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error)) && !Inspect(path, reason, damaged)) return nullptr;
    Connection connection;
    damaged = true;
    if (!connection.Open(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        damaged = !IsPassing(connection.LastCode());
        reason = connection.Reason("could not open");
        return nullptr;
    }
    if (!Configure(connection, reason)) {
        damaged = !IsPassing(connection.LastCode());
        return nullptr;
    }
    Statements statements{Prepare(connection.db, kReadSql), Prepare(connection.db, kWriteSql),
                          Prepare(connection.db, kHasSql)};
    if (!statements.read || !statements.write || !statements.has) {
        reason = connection.Reason("could not prepare the queries");
        for (auto* statement : {statements.read, statements.write, statements.has})
            sqlite3_finalize(statement);
        return nullptr;
    }
    return std::unique_ptr<SqliteStore>(new SqliteStore(connection.Release(), statements));
}

std::unique_ptr<KeyValueStore> SqliteStore::Open(const fs::path& path) {
    std::string reason;
    bool damaged = false;
    if (auto store = TryOpen(path, reason, damaged)) return store;
    std::error_code error;
    if (!damaged || !fs::exists(fs::symlink_status(path, error))) return InMemory(path, reason);

    const fs::path aside = MoveAside(path, UtcStamp(), error);
    if (aside.empty()) return InMemory(path, reason + "; could not move it aside: " + error.message());
    Log::Warning("store: " + Quoted(path) + " could not be read (" + reason + "); moved it to " +
                 Quoted(aside) + " and started from defaults");
    if (auto store = TryOpen(path, reason, damaged)) return store;
    return InMemory(path, reason);
}

SqliteStore::SqliteStore(sqlite3* db, Statements statements) : db_(db), statements_(statements) {}

SqliteStore::~SqliteStore() {
    for (auto* statement : {statements_.read, statements_.write, statements_.has})
        sqlite3_finalize(statement);
    // Closing the last connection also checkpoints the log into the main file.
    sqlite3_close(db_);
}

bool SqliteStore::Read(std::string_view key, int type, int64_t& value) {
    sqlite3_stmt* statement = statements_.read;
    BindKey(statement, key);
    const int code = sqlite3_step(statement);
    const bool found = code == SQLITE_ROW && sqlite3_column_int(statement, 0) == type &&
                       sqlite3_column_type(statement, 1) == SQLITE_INTEGER;
    if (found) value = sqlite3_column_int64(statement, 1);
    if (code != SQLITE_ROW && code != SQLITE_DONE) ReportFailure("read", key);
    Finish(statement);
    return found;
}

void SqliteStore::Write(std::string_view key, int type, int64_t value) {
    sqlite3_stmt* statement = statements_.write;
    BindKey(statement, key);
    sqlite3_bind_int(statement, 2, type);
    sqlite3_bind_int64(statement, 3, value);
    // Autocommit: when step returns, the change is in the log on disk.
    if (sqlite3_step(statement) == SQLITE_DONE)
        failing_ = false;
    else
        ReportFailure("save", key);
    Finish(statement);
}

void SqliteStore::ReportFailure(std::string_view what, std::string_view key) {
    // A full or failing disk would otherwise log on every write.
    if (failing_) return;
    failing_ = true;
    Log::Error("store: could not " + std::string(what) + " key '" + std::string(key) +
               "': " + sqlite3_errmsg(db_));
}

int32_t SqliteStore::GetInt(std::string_view key) {
    int64_t value = 0;
    // Anything outside 32 bits was not written by us and reads as absent.
    if (!Read(key, kIntType, value)) return 0;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(value);
}

void SqliteStore::SetInt(std::string_view key, int32_t value) {
    Write(key, kIntType, value);
}

float SqliteStore::GetFloat(std::string_view key) {
    int64_t bits = 0;
    if (!Read(key, kFloatType, bits) || bits < 0 || bits > std::numeric_limits<uint32_t>::max()) return 0.0f;
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    Write(key, kFloatType, std::bit_cast<uint32_t>(value));
}

bool SqliteStore::HasKey(std::string_view key) {
    sqlite3_stmt* statement = statements_.has;
    BindKey(statement, key);
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) ReportFailure("look up", key);
    Finish(statement);
    return code == SQLITE_ROW;
}

bool SqliteStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqliteStore::BeginBatch() {
    // Failing to begin leaves every write committing on its own, as outside a batch.
    if (!Exec("BEGIN IMMEDIATE")) ReportFailure("begin a batch", "");
}

void SqliteStore::EndBatch() {
    if (sqlite3_get_autocommit(db_)) return;
    if (Exec("COMMIT")) return;
    ReportFailure("save a batch", "");
    // Back to one commit per write, so the next write is not held in a transaction that never ends.
    Exec("ROLLBACK");
}

void SqliteStore::Flush() {
    // TRUNCATE syncs the log, copies it into the main file, syncs that and empties the log.
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) Log::Warning(std::string("store: could not checkpoint: ") + sqlite3_errmsg(db_));
}

}  // namespace ft
