#include "platform/store/sqlite_store.hpp"

#include <sqlite3.h>

#include <bit>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/store/memory_store.hpp"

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
constexpr const char* kWriteSql =
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kAllSql = "SELECT key, type, value FROM kv";

// Anything outside 32 bits was not written by us and reads as absent.
std::optional<int32_t> DecodeInt(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<float> DecodeFloat(int64_t bits) {
    if (bits < 0 || bits > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    return std::bit_cast<float>(static_cast<uint32_t>(bits));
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

std::string TextColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// The columns of our table as "name TYPE" with " key" for the primary key, or nothing when they cannot be
// read. Declared types count, not only names: a REAL or TEXT value column would silently turn every value
// into 0 on the way back.
std::optional<std::vector<std::string>> Columns(sqlite3* db) {
    std::vector<std::string> columns;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &statement, nullptr) != SQLITE_OK) return {};
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string column = TextColumn(statement, 1) + " " + TextColumn(statement, 2);
        for (char& c : column) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (sqlite3_column_int(statement, 5) != 0) column += " KEY";
        columns.push_back(std::move(column));
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) return std::nullopt;
    return columns;
}

const std::vector<std::string> kOurColumns = {"KEY TEXT KEY", "TYPE INTEGER", "VALUE INTEGER"};

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // Persistent: these live as long as the store and are reused for every call.
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return statement;
}

// Only these prove the file bad; full, read-only, busy, locked and I/O errors are about the moment.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

using Opened = SqliteStore::Opened;

Opened Failed(bool damaged, std::string reason) {
    return Opened{nullptr, damaged, std::move(reason)};
}

// An open connection that is closed unless released: every early return of the opening steps cleans up.
struct Connection {
    sqlite3* db = nullptr;
    int code = SQLITE_OK;

    ~Connection() { sqlite3_close(db); }
    bool Open(const std::string& name, int flags, const char* vfs) {
        code = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, vfs);
        if (db) sqlite3_extended_result_codes(db, 1);
        if (db) sqlite3_busy_timeout(db, 1000);
        return code == SQLITE_OK;
    }
    int LastCode() const { return db ? sqlite3_extended_errcode(db) : code; }
    std::string Reason(std::string_view what) const {
        return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    }
    Opened Failure(std::string_view what) const { return Failed(IsDamage(LastCode()), Reason(what)); }
    // The game is the file's only user, so it holds the lock for as long as it runs: the log's index then
    // lives in memory, no "-shm" file is made (or left behind by a reader), and a read costs no file-lock
    // calls (about five times cheaper here). Must come before the first read.
    void HoldLock() { sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr); }
    sqlite3* Release() { return std::exchange(db, nullptr); }
};

// Whether an open file is a sound store of ours (or empty); the failure says whether it is proven bad.
std::optional<Opened> Check(const Connection& connection) {
    const auto check = FirstText(connection.db, "PRAGMA quick_check");
    if (!check) return connection.Failure("the file cannot be read");
    if (*check != "ok") return Failed(true, "the file failed its check: " + *check);
    const auto columns = Columns(connection.db);
    if (!columns) return connection.Failure("the table cannot be read");
    if (*columns == kOurColumns) return std::nullopt;
    const auto tables = FirstText(connection.db, "SELECT count(*) FROM sqlite_schema");
    if (!tables) return connection.Failure("the tables cannot be listed");
    if (columns->empty() && *tables == "0") return std::nullopt;
    return Failed(true, "not a store of this game (unexpected tables, columns or column types)");
}

// Every database file starts with these 16 bytes; an empty file is an empty database.
bool HasDatabaseHeader(const fs::path& path) {
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    return in.gcount() == 0 || std::string_view(head, static_cast<size_t>(in.gcount())) == kMagic;
}

// Looks at an existing file without changing a byte of it: a writing connection would replay or delete a
// log left beside a damaged file when it closes, and switching a foreign database to WAL rewrites its
// header. A failure here that proves nothing (a read-only check cannot roll back a stray journal, say) is
// looked at again through the writing connection.
std::optional<Opened> Inspect(const fs::path& path, const char* vfs) {
    // SQLite would try to make sense of a log beside a file that is no database, and fail with an I/O error
    // that proves nothing; the file's first bytes settle it.
    if (!HasDatabaseHeader(path)) return Failed(true, "not a database");
    Connection connection;
    if (!connection.Open(path.string(), SQLITE_OPEN_READONLY, vfs))
        return connection.Failure("could not open");
    connection.HoldLock();
    return Check(connection);
}

// WAL with synchronous=NORMAL: a commit is a write to the log, which survives a killed process; a power cut
// may lose the last commits but never corrupts the file, and the main thread never waits on an fsync per
// write.
std::optional<Opened> Configure(Connection& connection) {
    if (sqlite3_db_readonly(connection.db, "main") == 1) return Failed(false, "the file is read-only");
    if (FirstText(connection.db, "PRAGMA journal_mode=WAL") != "wal")
        return connection.Failure("could not switch to write-ahead logging");
    const std::string setup = std::string("PRAGMA synchronous=NORMAL; ") + kCreateTable;
    if (sqlite3_exec(connection.db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return connection.Failure("could not set up the file");
    return std::nullopt;
}

bool IsRegularOrAbsent(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !fs::exists(status) || fs::is_regular_file(status);
}

// "file:" names let SQLite take options; the path itself must then be percent-encoded.
std::string ImmutableUri(const fs::path& path) {
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?immutable=1";
}

// A log or journal with something in it: commits the main file alone does not show.
bool HasCompanionWithData(const fs::path& path) {
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code error;
        const auto size = fs::file_size(path.string() + suffix, error);
        if (!error && size > 0) return true;
    }
    return false;
}

bool CopyRows(sqlite3* db, MemoryStore& into) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, kAllSql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const std::string key = TextColumn(statement, 0);
        const int64_t value = sqlite3_column_int64(statement, 2);
        if (sqlite3_column_type(statement, 2) != SQLITE_INTEGER) continue;
        const int type = sqlite3_column_int(statement, 1);
        if (const auto i = DecodeInt(value); type == kIntType && i) into.SetInt(key, *i);
        if (const auto f = DecodeFloat(value); type == kFloatType && f) into.SetFloat(key, *f);
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE;
}

}  // namespace

Opened SqliteStore::TryOpen(const fs::path& path, const char* vfs) {
    // SQLite would wait for ever on a FIFO, and a device or socket is no store either.
    if (!IsRegularOrAbsent(path)) return Failed(false, "not a regular file");
    std::error_code error;
    const bool existed = fs::exists(fs::symlink_status(path, error));
    std::optional<Opened> inspected = existed ? Inspect(path, vfs) : std::nullopt;
    if (inspected && inspected->damaged) return std::move(*inspected);

    Connection connection;
    if (!connection.Open(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs))
        return connection.Failure("could not open");
    connection.HoldLock();
    if (inspected) {
        if (auto failure = Check(connection)) return std::move(*failure);
    }
    if (auto failure = Configure(connection)) return std::move(*failure);
    sqlite3_stmt* write = Prepare(connection.db, kWriteSql);
    if (!write) return connection.Failure("could not prepare the queries");
    return Opened{std::unique_ptr<SqliteStore>(new SqliteStore(connection.Release(), write))};
}

SqliteStore::Seen SqliteStore::ReadAll(const fs::path& path, const char* vfs, MemoryStore& into) {
    if (!IsRegularOrAbsent(path)) return Seen::Nothing;
    std::error_code error;
    if (!fs::exists(path, error)) return Seen::Everything;
    // Read-only first; failing that (a folder where the log cannot be made, a journal that cannot be rolled
    // back), the main file alone as it stands.
    const std::pair<std::string, int> attempts[] = {
        {path.string(), SQLITE_OPEN_READONLY}, {ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}};
    for (const auto& [name, flags] : attempts) {
        Connection connection;
        into = MemoryStore();
        if (!connection.Open(name, flags, vfs)) continue;
        connection.HoldLock();
        if (Check(connection) || !CopyRows(connection.db, into)) continue;
        if (&name == &attempts[0].first || !HasCompanionWithData(path)) return Seen::Everything;
        return Seen::MainFileOnly;
    }
    into = MemoryStore();
    return Seen::Nothing;
}

SqliteStore::SqliteStore(sqlite3* db, sqlite3_stmt* write) : db_(db), write_(write) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(write_);
    // Closing the last connection also checkpoints the log into the main file.
    sqlite3_close(db_);
}

bool SqliteStore::CopyInto(MemoryStore& into) {
    return CopyRows(db_, into);
}

WriteResult SqliteStore::Write(std::string_view key, int type, int64_t value) {
    BindKey(write_, key);
    sqlite3_bind_int(write_, 2, type);
    sqlite3_bind_int64(write_, 3, value);
    // Autocommit: when step returns, the change is in the log on disk.
    WriteResult result;
    if (sqlite3_step(write_) != SQLITE_DONE) result = {false, sqlite3_errmsg(db_)};
    Finish(write_);
    return result;
}

WriteResult SqliteStore::SetInt(std::string_view key, int32_t value) {
    return Write(key, kIntType, value);
}

WriteResult SqliteStore::SetFloat(std::string_view key, float value) {
    return Write(key, kFloatType, std::bit_cast<uint32_t>(value));
}

WriteResult SqliteStore::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return {};
    return {false, sqlite3_errmsg(db_)};
}

WriteResult SqliteStore::Begin() {
    return Exec("BEGIN IMMEDIATE");
}

WriteResult SqliteStore::Commit() {
    return Exec("COMMIT");
}

void SqliteStore::Rollback() {
    // Also after a failed commit, so that the next write is not held in a transaction that never ends.
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
}

void SqliteStore::Flush() {
    // TRUNCATE syncs the log, copies it into the main file, syncs that and empties the log.
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) Log::Warning(std::string("store: could not checkpoint: ") + sqlite3_errmsg(db_));
}

}  // namespace ft
