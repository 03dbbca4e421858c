// The SQLite store on disk: values outlive the process, and a bad file never stops the game or loses data.
#include "platform/store/sqlite_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/store/memory_store.hpp"
#include "tests/platform/store/level_log.hpp"
#include "tests/platform/store/sqlite_test_db.hpp"
#include "tests/platform/store/temp_dir.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

// SQLite keeps these three files next to a database, under the database's own name plus a suffix.
// The match is on the end of the name, so the log of a file set aside, such as
// "store.corrupt-S-wal", counts as a companion too.
bool IsCompanion(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
}

// Files set aside, without the log and index files that travel with them.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A moved log also carries ".corrupt-" in its name, so without the companion check one
        // damaged file with a log would count as two.
        if (name.find(".corrupt-") != std::string::npos && !IsCompanion(entry.path()))
            found.push_back(entry.path());
    }
    return found;
}

bool Contains(const std::string& line, const fs::path& path) {
    return line.find(path.string()) != std::string::npos;
}

// The values sit where a lossy store would slip: the lowest 32-bit integer, and a negative zero
// that compares equal to plain zero. The lowest integer is spelled as a subtraction because
// 2147483648 does not fit an int literal.
void WriteProgress(KeyValueStore& store) {
    store.SetInt("LEVEL_NUMBER", 4);
    store.SetInt("playerMoneyValue", -2147483647 - 1);
    store.SetFloat("Sound_Volume", 1.0f);
    store.SetFloat("VIBRATION", -0.0f);
}

void ExpectProgress(KeyValueStore& store) {
    EXPECT_EQ(store.GetInt("LEVEL_NUMBER"), 4);
    EXPECT_EQ(store.GetInt("playerMoneyValue"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("Sound_Volume"), 1.0f);
    // -0.0f == 0.0f is true, so an equality check would pass even if the sign were lost or the key
    // were absent. The sign bit and HasKey together rule out both.
    EXPECT_TRUE(std::signbit(store.GetFloat("VIBRATION")));
    EXPECT_TRUE(store.HasKey("VIBRATION"));
}

TEST(SqliteStore, ValuesSurviveCloseAndReopen) {
    test::TempDir dir;
    test::LevelLog log;
    // The store is a temporary destroyed at the end of this statement, so the file is closed
    // before the next Open.
    WriteProgress(*SqliteStore::Open(dir / "progress.sqlite3"));

    auto reopened = SqliteStore::Open(dir / "progress.sqlite3");
    // Open can also answer with a MemoryStore, which would explain missing values in a confusing
    // way; the cast settles first that a SQLite store came back.
    ASSERT_NE(dynamic_cast<SqliteStore*>(reopened.get()), nullptr);
    ExpectProgress(*reopened);
    EXPECT_TRUE(log.lines.empty());
}

TEST(SqliteStore, AfterFlushTheMainFileAloneHoldsEveryWrite) {
    test::TempDir dir;
    auto store = SqliteStore::Open(dir / "progress.sqlite3");
    WriteProgress(*store);
    store->Flush();

    // Copied while the store is still open: without the write-ahead log beside it.
    fs::copy_file(dir / "progress.sqlite3", dir / "copy.sqlite3");
    // SQLite looks for a log under the copy's own name and finds none, so a value still waiting in
    // the original's log would be missing here.
    ExpectProgress(*SqliteStore::Open(dir / "copy.sqlite3"));
}

// One way to spoil a store file: make receives a path where nothing exists yet and leaves the bad
// file there.
struct DamagedCase {
    std::string name;
    std::function<void(const fs::path&)> make;
};

const DamagedCase kDamaged[] = {
    {"garbage with a stale log beside it",
     [](const fs::path& file) {
         test::WriteBytes(file, std::string(3000, 'x') + "not a database");
         test::WriteBytes(file.string() + "-wal", "stale log bytes");
     }},
    {"another program's database",
     [](const fs::path& file) { test::RawDb(file).Exec("CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"our table name with other columns",
     [](const fs::path& file) { test::RawDb(file).Exec("CREATE TABLE kv(name TEXT, amount REAL)"); }},
    {"a damaged page",
     [](const fs::path& file) {
         // The temporary store is closed by the end of this line, before its bytes are read and
         // altered.
         WriteProgress(*SqliteStore::Open(file));
         std::string bytes = test::ReadBytes(file);
         // replace throws when its position lies past the end, and a shorter file would have no
         // bytes at offset 4096 to damage.
         ASSERT_GT(bytes.size(), 4096u + 16u);
         // Only bytes 4096 to 4111 change. The SQLite header at the start of the file stays whole,
         // so the damage cannot be found by looking at the header alone.
         bytes.replace(4096, 16, std::string(16, '\xff'));
         test::WriteBytes(file, bytes);
     }},
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, IsMovedAsideIntactAndTheGameStartsFromDefaults) {
    test::TempDir dir;
    const fs::path file = dir / "progress.sqlite3";
    GetParam().make(file);
    // Both snapshots must be taken before Open, which moves the files away from these paths.
    const std::string original = test::ReadBytes(file);
    const bool hadLog = fs::exists(file.string() + "-wal");
    const std::string originalLog = hadLog ? test::ReadBytes(file.string() + "-wal") : "";

    test::LevelLog log;
    auto store = SqliteStore::Open(file);
    ASSERT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);

    const auto aside = AsideFiles(dir.path());
    // An assertion rather than an expectation, because aside[0] below needs an element to exist.
    ASSERT_EQ(aside.size(), 1u);
    const fs::path moved = aside[0];
    // Comparing inside EXPECT_TRUE keeps a failure from printing the two binary files, as
    // EXPECT_EQ would.
    EXPECT_TRUE(test::ReadBytes(moved) == original) << "the moved file differs from the original";
    if (hadLog) {
        EXPECT_TRUE(test::ReadBytes(moved.string() + "-wal") == originalLog)
            << "the log was not moved with it";
    }

    // One line must tell the whole story: a warning, since saving still works, that names both the
    // old path and the new one.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
    EXPECT_TRUE(Contains(log.lines[0].second, file) && Contains(log.lines[0].second, moved))
        << log.lines[0].second;

    // The new store starts empty even in the damaged page case, whose file did hold LEVEL_NUMBER
    // before.
    EXPECT_FALSE(store->HasKey("LEVEL_NUMBER"));
    store->SetInt("LEVEL_NUMBER", 2);
    // Closes the fresh file so that the next Open reads it from disk. The log count then stays at
    // 1, which shows the new file is not itself taken for a damaged one.
    store.reset();
    EXPECT_EQ(SqliteStore::Open(file)->GetInt("LEVEL_NUMBER"), 2);
    EXPECT_EQ(log.lines.size(), 1u) << "the fresh file reopens without complaint";
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(kDamaged), [](const auto& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "a damaged page"
    // becomes "a_damaged_page". Two cases must not come out with the same name.
    for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(SqliteStore, WhenNoFileCanBeCreatedTheGameRunsOnAMemoryStore) {
    test::TempDir dir;
    // A plain file in the place of the parent folder makes creation fail even for root, whom
    // permission bits would not stop.
    test::WriteBytes(dir / "blocker", "a file where the folder should be");
    const fs::path file = dir / "blocker" / "progress.sqlite3";

    test::LevelLog log;
    auto store = SqliteStore::Open(file);
    ASSERT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    // An error here, where the damaged files gave a warning: from now on nothing the player does
    // is saved.
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_TRUE(Contains(log.lines[0].second, file)) << log.lines[0].second;
    EXPECT_NE(log.lines[0].second.find("in-memory"), std::string::npos) << log.lines[0].second;

    store->SetInt("LEVEL_NUMBER", 1);
    EXPECT_EQ(store->GetInt("LEVEL_NUMBER"), 1);
    EXPECT_EQ(test::ReadBytes(dir / "blocker"), "a file where the folder should be");
}

TEST(SqliteStore, AFileLockedByAnotherProgramIsLeftInPlace) {
    test::TempDir dir;
    const fs::path file = dir / "progress.sqlite3";
    test::RawDb other(file);
    // The table has the shape the store expects and holds a value of its own, so the only obstacle
    // to opening it is the lock. The 0 in the type column marks an integer, as the GetInt at the
    // end confirms.
    ASSERT_EQ(
        other.Exec("CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value INTEGER "
                   "NOT NULL) WITHOUT ROWID; INSERT INTO kv VALUES('LEVEL_NUMBER', 0, 5)"),
        "");
    // The lock lasts until the COMMIT below, so it covers the whole of Open.
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), "");

    test::LevelLog log;
    auto store = SqliteStore::Open(file);
    EXPECT_NE(dynamic_cast<MemoryStore*>(store.get()), nullptr);
    // A lock says nothing bad about the contents. Moving the file aside would take good progress
    // away from the player.
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);

    ASSERT_EQ(other.Exec("COMMIT"), "");
    store.reset();
    // With the lock gone the same file opens and still has its 5, so the failed attempt neither
    // changed nor replaced it.
    EXPECT_EQ(SqliteStore::Open(file)->GetInt("LEVEL_NUMBER"), 5);
}

}  // namespace
}  // namespace ft
