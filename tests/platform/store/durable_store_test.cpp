// The store on disk: values outlive the process, a file proven damaged is set aside whole, and a file that
// is only out of reach for now (full, read-only, locked, refusing) keeps the progress it holds.
#include "platform/store/durable_store.hpp"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/platform/store/faulty_vfs.hpp"
#include "tests/platform/store/level_log.hpp"
#include "tests/platform/store/sqlite_test_db.hpp"
#include "tests/platform/store/temp_dir.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

// SQLite names its side files by adding these endings to the database name.
bool IsCompanion(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
}

// Files set aside, without the log and index files that travel with them.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // A log moved along with its database also has the marker in its name, so without the
        // companion test one damaged store would count as two.
        if (name.find(".corrupt-") != std::string::npos && !IsCompanion(entry.path()))
            found.push_back(entry.path());
    }
    return found;
}

std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to make comparison with a
    // list possible.
    std::sort(names.begin(), names.end());
    return names;
}

bool Contains(const std::string& line, const fs::path& path) {
    return line.find(path.string()) != std::string::npos;
}

// The values sit at the edges of what must survive storage: the smallest int and a negative zero.
// The smallest int is spelled as a subtraction because 2147483648 does not fit an int.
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
    // Negative zero compares equal to zero, so only the sign bit shows that the stored value came
    // back unchanged.
    EXPECT_TRUE(std::signbit(store.GetFloat("VIBRATION")));
    EXPECT_TRUE(store.HasKey("VIBRATION"));
}

// Test names may hold only letters, digits and underscores, so "a full disk" becomes
// "a_full_disk". The cast matters because isalnum is undefined for negative char values.
std::string TestName(std::string text) {
    for (char& c : text) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return text;
}

TEST(DurableStore, ValuesSurviveCloseAndReopenAndNothingIsLeftBeside) {
    test::TempDir dir;
    test::LevelLog log;
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // it is opened again.
    WriteProgress(*DurableStore::Open(dir / "progress.sqlite3"));

    auto reopened = DurableStore::Open(dir / "progress.sqlite3");
    EXPECT_TRUE(reopened->saving());
    ExpectProgress(*reopened);
    reopened.reset();
    EXPECT_TRUE(log.lines.empty());
    // The check of an existing file reads it without leaving an index or a log behind.
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"progress.sqlite3"});
}

TEST(DurableStore, AfterFlushTheMainFileAloneHoldsEveryWrite) {
    test::TempDir dir;
    auto store = DurableStore::Open(dir / "progress.sqlite3");
    WriteProgress(*store);
    // Writes may still sit in the write-ahead log until this call. The copy below takes the main
    // file only and would miss them.
    store->Flush();

    // Copied while the store is still open: without the write-ahead log beside it.
    fs::copy_file(dir / "progress.sqlite3", dir / "copy.sqlite3");
    ExpectProgress(*DurableStore::Open(dir / "copy.sqlite3"));
}

// One way to spoil a store file. `make` gets a path where nothing exists yet and must leave a file
// there that Open will judge damaged.
struct DamagedCase {
    std::string name;
    std::function<void(const fs::path&)> make;
};

const DamagedCase kDamaged[] = {
    {"garbage with a stale log beside it",
     [](const fs::path& file) {
         // The content lacks the SQLite header, so it is no database at all. The log beside it has
         // to travel with the file when it is moved.
         test::WriteBytes(file, std::string(3000, 'x') + "not a database");
         test::WriteBytes(file.string() + "-wal", "stale log bytes");
     }},
    {"a store cut short",
     [](const fs::path& file) {
         {
             // The 400 keys make the file longer than three pages of 4096 bytes, and the inner
             // scope closes the store before its bytes are read.
             auto store = DurableStore::Open(file);
             for (int i = 0; i < 400; ++i) store->SetInt("key " + std::to_string(i), i);
         }
         const std::string bytes = test::ReadBytes(file);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // The extra 100 bytes keep the cut off a page boundary. A file of 20480 bytes is cut to
         // 10340, which is two whole pages and part of a third.
         test::WriteBytes(file, bytes.substr(0, bytes.size() / 2 + 100));
     }},
    {"another program's database",
     [](const fs::path& file) { test::RawDb(file).Exec("CREATE TABLE scores(name TEXT, points INTEGER)"); }},
    {"our table name with other columns",
     [](const fs::path& file) { test::RawDb(file).Exec("CREATE TABLE kv(name TEXT, amount REAL)"); }},
    // The names are ours: only the declared types tell that every value would read back as 0.
    {"our columns with a decimal value column",
     [](const fs::path& file) {
         test::RawDb(file).Exec(
             "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value REAL NOT NULL);"
             "INSERT INTO kv VALUES('LEVEL_NUMBER', 0, 4.0)");
     }},
    {"our columns with a text value column",
     [](const fs::path& file) {
         // Names, primary key and the other types all match, so the text type of the value column
         // alone must give the file away.
         test::RawDb(file).Exec(
             "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, value TEXT); INSERT INTO kv VALUES('a', 0, "
             "'x')");
     }},
    {"our columns without a primary key",
     [](const fs::path& file) {
         // Without the primary key the table could hold two rows for one key, so matching names
         // and types are not enough.
         test::RawDb(file).Exec("CREATE TABLE kv(key TEXT, type INTEGER, value INTEGER)");
     }},
    {"a damaged page",
     [](const fs::path& file) {
         WriteProgress(*DurableStore::Open(file));
         std::string bytes = test::ReadBytes(file);
         ASSERT_GT(bytes.size(), 4096u + 16u);
         // With 4096-byte pages this overwrites the start of the second page. The first page, with
         // the file header and the schema, stays whole, so the file still looks like a store until
         // later pages are checked.
         bytes.replace(4096, 16, std::string(16, '\xff'));
         test::WriteBytes(file, bytes);
     }},
};

// GoogleTest finds this by its name and prints the case with it; otherwise it would dump the raw
// bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, IsMovedAsideIntactAndTheGameStartsFromDefaults) {
    test::TempDir dir;
    const fs::path file = dir / "progress.sqlite3";
    // The damage is done before the log capture begins, so lines logged while making the file are
    // not counted below.
    GetParam().make(file);
    const std::string original = test::ReadBytes(file);
    const bool hadLog = fs::exists(file.string() + "-wal");
    const std::string originalLog = hadLog ? test::ReadBytes(file.string() + "-wal") : "";

    test::LevelLog log;
    auto store = DurableStore::Open(file);
    EXPECT_TRUE(store->saving());

    const auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    const fs::path moved = aside[0];
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole binary content.
    EXPECT_TRUE(test::ReadBytes(moved) == original) << "the moved file differs from the original";
    if (hadLog) {
        EXPECT_TRUE(test::ReadBytes(moved.string() + "-wal") == originalLog)
            << "the log was not moved with it";
    }

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
    EXPECT_TRUE(Contains(log.lines[0].second, file) && Contains(log.lines[0].second, moved))
        << log.lines[0].second;

    // One case stores a LEVEL_NUMBER row in its damaged file, so this also shows that nothing is
    // carried over into the fresh store.
    EXPECT_FALSE(store->HasKey("LEVEL_NUMBER"));
    EXPECT_TRUE(store->SetInt("LEVEL_NUMBER", 2));
    store.reset();
    EXPECT_EQ(DurableStore::Open(file)->GetInt("LEVEL_NUMBER"), 2);
    EXPECT_EQ(log.lines.size(), 1u) << "the fresh file reopens without complaint";
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return TestName(info.param.name); });

// A cause that keeps the store from saving without anything wrong with the file. `apply` runs on the
// intact store file before the game opens it; `remove` takes the cause away again, with the game's store
// still open when `whileRunning`, else after the game has closed it.
struct OutOfReachCase {
    std::string name;
    std::function<void(const fs::path&)> apply;
    std::function<void(const fs::path&)> remove;
    bool whileRunning = true;
    // The game can read the progress while the cause lasts; when it cannot, the values it writes meanwhile
    // stand on defaults, and the file's saved ones win once it is read.
    bool readable = true;
};

// The fault is shared by the whole process. Resetting it in a destructor keeps a test that leaves
// early through an ASSERT from passing its fault on to the next test.
struct FaultGuard {
    ~FaultGuard() { test::FaultyVfs::Set(test::Fault::None); }
};

// The two flags left out here take their defaults, so these faults are lifted while the store is
// open and leave the progress readable.
OutOfReachCase Fault(std::string name, test::Fault fault) {
    return {std::move(name), [fault](const fs::path&) { test::FaultyVfs::Set(fault); },
            [](const fs::path&) { test::FaultyVfs::Set(test::Fault::None); }};
}

// Another program holds the file's lock for as long as this lives.
std::unique_ptr<test::RawDb> locker;

// A trigger is a constraint our schema check cannot see: the file passes and refuses every write.
const char* kRefuse =
    "CREATE TRIGGER refuse_insert BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END;"
    "CREATE TRIGGER refuse_update BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END";

// Trailing values are `whileRunning` and then `readable`, both true when omitted. The read error
// sets only `readable` to false, and the refusing constraint sets only `whileRunning` to false.
const OutOfReachCase kOutOfReach[] = {
    Fault("a full disk", test::Fault::DiskFull),
    Fault("a read-only file", test::Fault::ReadOnlyFile),
    Fault("a read-only folder", test::Fault::ReadOnlyFolder),
    {"a disk that fails to read", [](const fs::path&) { test::FaultyVfs::Set(test::Fault::ReadError); },
     [](const fs::path&) { test::FaultyVfs::Set(test::Fault::None); }, true, false},
    {"a lock held by another program",
     [](const fs::path& file) {
         // The open transaction holds the lock until the COMMIT in `remove`. The connection lives
         // outside both functions because it has to last from one to the other.
         locker = std::make_unique<test::RawDb>(file);
         ASSERT_EQ(locker->Exec("BEGIN EXCLUSIVE"), "");
     },
     [](const fs::path&) {
         ASSERT_EQ(locker->Exec("COMMIT"), "");
         locker.reset();
     }},
    {"a constraint refusing writes",
     [](const fs::path& file) { ASSERT_EQ(test::RawDb(file).Exec(kRefuse), ""); },
     [](const fs::path& file) {
         ASSERT_EQ(test::RawDb(file).Exec("DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update"), "");
     },
     false},
};

class OutOfReach : public ::testing::TestWithParam<OutOfReachCase> {};

// Walks each cause through the same steps: save progress, apply the cause, write in vain, lift the
// cause, then reopen and see which values the file holds.
TEST_P(OutOfReach, TheProgressStaysInItsFileAndUnsavedValuesAreSavedOnceTheCauseIsGone) {
    const OutOfReachCase& c = GetParam();
    test::TempDir dir;
    const fs::path file = dir / "progress.sqlite3";
    const char* vfs = test::FaultyVfs::Name();
    FaultGuard guard;
    // Saved and closed before the cause is applied, so the file is known to be intact and to hold
    // level 4.
    WriteProgress(*DurableStore::Open(file, vfs));
    c.apply(file);

    test::LevelLog log;
    auto store = DurableStore::Open(file, vfs);
    if (c.readable) ExpectProgress(*store);
    // One write changes a value the file already holds and the next adds a key it has never seen;
    // the two are treated differently at the end.
    const WriteResult first = store->SetInt("LEVEL_NUMBER", 5);
    EXPECT_FALSE(first.saved);
    EXPECT_FALSE(first.reason.empty());
    EXPECT_FALSE(store->SetInt("TOW_LEVEL_NUMBER", 2).saved);
    EXPECT_FALSE(store->saving());
    EXPECT_EQ(store->GetInt("LEVEL_NUMBER"), 5) << "the game goes on with the value it wrote";
    // Taking the notice also clears it, so two failed writes still give a single message.
    EXPECT_TRUE(store->TakeCannotSaveNotice());
    EXPECT_FALSE(store->TakeCannotSaveNotice()) << "the player is told once";
    // Being out of reach is no proof of damage, so the file must not have been moved.
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
    ASSERT_FALSE(log.lines.empty());
    EXPECT_TRUE(Contains(log.lines[0].second, file)) << log.lines[0].second;
    // No later line may repeat the text of the first. The address comparison exempts the first
    // line from being compared with itself.
    EXPECT_TRUE(std::all_of(log.lines.begin(), log.lines.end(), [&](const auto& line) {
        return line.second != log.lines[0].second || &line == &log.lines[0];
    })) << "each cause is logged once";

    // Lifting the cause has to come before Retry, which then writes the waiting values. In the
    // other branch the store closes first, so its unsaved values are lost with it.
    if (c.whileRunning) {
        c.remove(file);
        store->Retry();
        EXPECT_TRUE(store->saving());
        store.reset();
    } else {
        store.reset();
        c.remove(file);
    }

    auto after = DurableStore::Open(file);
    EXPECT_TRUE(after->saving());
    EXPECT_EQ(after->GetInt("playerMoneyValue"), -2147483647 - 1);
    EXPECT_EQ(after->GetFloat("Sound_Volume"), 1.0f);
    if (c.whileRunning) {
        // A readable file had its 4 replaced knowingly by 5, so 5 is saved. When the 4 could not
        // be read, the 5 stood on defaults and the saved 4 wins. The other key was not in the
        // file, so its 2 is saved either way.
        EXPECT_EQ(after->GetInt("LEVEL_NUMBER"), c.readable ? 5 : 4);
        EXPECT_EQ(after->GetInt("TOW_LEVEL_NUMBER"), 2);
    } else {
        // The 5 was held only in memory when the store closed, so the file still says 4.
        EXPECT_EQ(after->GetInt("LEVEL_NUMBER"), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Causes, OutOfReach, ::testing::ValuesIn(kOutOfReach),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(DurableStore, ValuesKeptInMemoryAreSavedNewestFirst) {
    test::TempDir dir;
    const fs::path file = dir / "progress.sqlite3";
    const char* vfs = test::FaultyVfs::Name();
    FaultGuard guard;
    WriteProgress(*DurableStore::Open(file, vfs));

    test::FaultyVfs::Set(test::Fault::ReadOnlyFile);
    // A handle opened read-only under this fault stays read-only after the fault is cleared, so
    // saving later takes a fresh open of the file.
    auto store = DurableStore::Open(file, vfs);
    for (const char* key : {"oldest", "middle", "newest"}) EXPECT_FALSE(store->SetInt(key, 1).saved);
    // The file takes writes again, except for one key: saving stops there, after the newer one.
    test::FaultyVfs::Set(test::Fault::None);
    ASSERT_EQ(test::RawDb(file).Exec("CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN new.key = 'middle' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              "");
    // Saving goes newest, middle, oldest. The first is stored, the second is refused, and the
    // third is not tried, so it is missing from the file although nothing refuses it.
    store->Retry();
    EXPECT_FALSE(store->saving());
    EXPECT_EQ(store->GetInt("oldest"), 1) << "still in memory";
    store.reset();

    auto after = DurableStore::Open(file);
    EXPECT_TRUE(after->HasKey("newest"));
    EXPECT_FALSE(after->HasKey("middle"));
    EXPECT_FALSE(after->HasKey("oldest"));
    // The partial save leaves the values stored earlier as they were.
    ExpectProgress(*after);
}

// A batch is all or nothing, both in the file and on retry. The example is a purchase: 1000 falls
// to 750 and `member` becomes 1, and neither may be stored without the other.
TEST(DurableStore, ABatchTheFileRefusesPartWayLeavesNoneOfItThereAndWaitsWhole) {
    test::TempDir dir;
    const fs::path file = dir / "progress.sqlite3";
    DurableStore::Open(file)->SetInt("money", 1000);
    ASSERT_EQ(test::RawDb(file).Exec("CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN new.key = 'member' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              "");
    auto store = DurableStore::Open(file);
    store->BeginBatch();
    // This write is accepted before the next one is refused, so it has to be rolled back for the
    // file to read 1000 again.
    store->SetInt("money", 750);
    store->SetInt("member", 1);
    EXPECT_EQ(store->GetInt("money"), 750) << "a batch reads its own writes";
    store->EndBatch();
    EXPECT_FALSE(store->saving());
    EXPECT_EQ(store->GetInt("member"), 1) << "still in memory";
    // The failed batch let the file go, so it can be looked at.
    EXPECT_EQ(test::RawDb(file).Text("SELECT value FROM kv WHERE key = 'money'"), "1000")
        << "the charge landed without its member";

    ASSERT_EQ(test::RawDb(file).Exec("DROP TRIGGER refuse"), "");
    // The whole batch is still waiting in memory, so one retry stores both 750 and 1.
    store->Retry();
    EXPECT_TRUE(store->saving());
    store.reset();
    auto after = DurableStore::Open(file);
    EXPECT_EQ(after->GetInt("money"), 750);
    EXPECT_EQ(after->GetInt("member"), 1);
}

// A real small disk, where this process may mount one (root in its own mount namespace): full, then
// read-only, each with the progress kept and saved once the disk takes writes again.
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The private namespace and the private propagation flag keep the mount from showing up in
        // the rest of the system. The chain stops at the first call that fails, so errno in the
        // skip message belongs to that call.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=1m") != 0)
            GTEST_SKIP() << "cannot mount a disk here (" << std::strerror(errno)
                         << "); the fault-injecting VFS cases stand in";
        mounted = true;
    }
    void TearDown() override {
        // TearDown also runs after a skip, hence the flag. Detaching works even while a store
        // still has files open on the disk.
        if (mounted) umount2(dir.path().c_str(), MNT_DETACH);
    }
    // Changes the flags of the existing mount and keeps its files: MS_RDONLY makes it read-only
    // and 0 makes it writable again.
    bool Remount(unsigned long flags) {
        return mount(nullptr, dir.path().c_str(), nullptr, MS_REMOUNT | flags, "size=1m") == 0;
    }
    // Writes a file until the disk has no room left.
    void Fill() {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // Flushing after each block makes a full disk show up at once instead of staying hidden in
        // the stream buffer.
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }

    test::TempDir dir;
    bool mounted = false;
};

TEST_F(SmallDisk, AFullOrReadOnlyDiskKeepsTheProgressAndSavesOnceItTakesWritesAgain) {
    const fs::path file = dir / "progress.sqlite3";
    WriteProgress(*DurableStore::Open(file));
    test::LevelLog log;

    Fill();
    auto store = DurableStore::Open(file);
    ExpectProgress(*store);
    // Each commit adds pages to the log, which the disk does not have.
    for (int i = 0; i < 8; ++i) store->SetInt("key " + std::to_string(i), i);
    EXPECT_FALSE(store->saving());
    // Removing the filler gives the room back while the store is still open, so Retry alone has to
    // bring saving back.
    fs::remove(dir / "filler");
    store->Retry();
    EXPECT_TRUE(store->saving());
    // The store must be closed here, because Linux refuses to remount a disk read-only while a
    // file on it is open for writing.
    store.reset();

    ASSERT_TRUE(Remount(MS_RDONLY)) << std::strerror(errno);
    store = DurableStore::Open(file);
    ExpectProgress(*store);
    EXPECT_FALSE(store->SetInt("LEVEL_NUMBER", 7).saved);
    ASSERT_TRUE(Remount(0)) << std::strerror(errno);
    store->Retry();
    EXPECT_TRUE(store->saving());
    store.reset();

    EXPECT_TRUE(AsideFiles(dir.path()).empty());
    auto after = DurableStore::Open(file);
    EXPECT_EQ(after->GetInt("LEVEL_NUMBER"), 7);
    // This key was written while the disk was full and the level while it was read-only, so both
    // kinds of waiting value are shown to arrive.
    EXPECT_EQ(after->GetInt("key 7"), 7);
    EXPECT_EQ(after->GetFloat("Sound_Volume"), 1.0f);
}

TEST(DurableStore, AStrayJournalBesideAnIntactStoreIsNoDamage) {
    test::TempDir dir;
    const fs::path file = dir / "progress.sqlite3";
    WriteProgress(*DurableStore::Open(file));
    // These bytes are not a valid SQLite journal, so there is nothing in them to roll back into
    // the store.
    test::WriteBytes(file.string() + "-journal", std::string(512, '\x7f') + "left by something else");

    test::LevelLog log;
    auto store = DurableStore::Open(file);
    EXPECT_TRUE(AsideFiles(dir.path()).empty());
    ExpectProgress(*store);
    EXPECT_TRUE(store->SetInt("LEVEL_NUMBER", 6));
    store.reset();
    EXPECT_EQ(DurableStore::Open(file)->GetInt("LEVEL_NUMBER"), 6);
}

TEST(DurableStore, AFifoInPlaceOfTheStoreIsLeftAloneWithoutWaitingOnIt) {
    test::TempDir dir;
    const fs::path file = dir / "progress.sqlite3";
    // Opening a FIFO for reading waits until someone opens it for writing, which nobody does here.
    // A store that opened it that way would hang the test.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);

    test::LevelLog log;
    auto store = DurableStore::Open(file);
    EXPECT_FALSE(store->SetInt("LEVEL_NUMBER", 1).saved);
    EXPECT_EQ(store->GetInt("LEVEL_NUMBER"), 1);
    EXPECT_TRUE(fs::is_fifo(file));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines[0].second.find("not a regular file"), std::string::npos) << log.lines[0].second;
}

TEST(DurableStore, WhenNoFileCanBeCreatedTheGameRunsOnInMemory) {
    test::TempDir dir;
    // A regular file stands where the parent folder should be, so the store can neither find nor
    // create its file.
    test::WriteBytes(dir / "blocker", "a file where the folder should be");
    const fs::path file = dir / "blocker" / "progress.sqlite3";

    test::LevelLog log;
    auto store = DurableStore::Open(file);
    EXPECT_FALSE(store->saving());
    // Open itself reports the failure, before any write is tried, and as an error, where a damaged
    // file gives only a warning.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_TRUE(Contains(log.lines[0].second, file)) << log.lines[0].second;

    EXPECT_FALSE(store->SetInt("LEVEL_NUMBER", 1).saved);
    EXPECT_EQ(store->GetInt("LEVEL_NUMBER"), 1);
    EXPECT_EQ(test::ReadBytes(dir / "blocker"), "a file where the folder should be");
}

}  // namespace
}  // namespace ft
