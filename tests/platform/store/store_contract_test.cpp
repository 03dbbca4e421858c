// The behaviour every backend owes the game, run against the in-memory and the SQLite store alike.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/durable_store.hpp"
#include "platform/store/memory_store.hpp"
#include "tests/platform/store/temp_dir.hpp"

namespace ft {
namespace {

using Factory = std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& dir)>;

// A name for the test output and a way to build the store; a backend that needs no folder ignores
// the argument.
struct Backend {
    std::string name;
    Factory make;
};

const Backend kBackends[] = {
    {"Memory", [](const std::filesystem::path&) { return std::make_unique<MemoryStore>(); }},
    {"Sqlite",
     [](const std::filesystem::path& dir) {
         auto store = DurableStore::Open(dir / "store.sqlite3");
         // DurableStore can run without saving. Unchecked, the "Sqlite" runs would then pass while
         // testing memory.
         EXPECT_TRUE(store->saving()) << "fell back to memory";
         return std::unique_ptr<KeyValueStore>(std::move(store));
     }},
};

// The key is a std::string, not a C string, so that it can hold a NUL in the middle.
struct IntCase {
    std::string key;
    int32_t value;
};

// Extremes, and keys that would break a store that spliced them into SQL or cut them at a NUL.
const std::vector<IntCase> kInts = {
    {"LEVEL_NUMBER", 3},
    {"zero", 0},
    {"min", std::numeric_limits<int32_t>::min()},
    {"max", std::numeric_limits<int32_t>::max()},
    {"minus one", -1},
    {"", 42},
    {"x'); DROP TABLE kv; --", 7},
    {"\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", 9},
    {std::string(1000, 'k'), 11},
    {std::string("a\0b", 3), 12},
};

struct FloatCase {
    std::string key;
    uint32_t bits;  // compared as bits, so -0.0 and NaN payloads count
};

// A NaN differs even from itself and the two zeros compare equal, so float comparison could not
// check these cases. Each value is therefore held as its bit pattern.
const std::vector<FloatCase> kFloats = {
    {"Sound_Volume", std::bit_cast<uint32_t>(1.0f)},
    {"zero", std::bit_cast<uint32_t>(0.0f)},
    {"negative zero", std::bit_cast<uint32_t>(-0.0f)},
    {"half", std::bit_cast<uint32_t>(0.5f)},
    {"smallest", std::bit_cast<uint32_t>(std::numeric_limits<float>::denorm_min())},
    {"largest", std::bit_cast<uint32_t>(std::numeric_limits<float>::max())},
    {"lowest", std::bit_cast<uint32_t>(std::numeric_limits<float>::lowest())},
    {"infinity", std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity())},
    {"minus infinity", std::bit_cast<uint32_t>(-std::numeric_limits<float>::infinity())},
    {"nan with payload", 0x7fc01234u},
    {"negative nan", 0xffc00001u},
};

// Both tables have a key "zero". A key holds one value of one type, so without the prefix the
// float would replace the integer before it was read back.
std::string FloatKey(const FloatCase& c) {
    return "f:" + c.key;
}

class StoreContract : public ::testing::TestWithParam<Backend> {
protected:
    // dir must stay above store: members are built in order and destroyed in reverse, so the
    // folder exists before the store opens in it and outlasts the store's open file.
    test::TempDir dir;
    std::unique_ptr<KeyValueStore> store = GetParam().make(dir.path());
};

TEST_P(StoreContract, EveryValueReadsBackExactly) {
    // Everything is written before anything is read, so two keys that the store confuses show up
    // as a wrong value.
    for (const auto& c : kInts) store->SetInt(c.key, c.value);
    for (const auto& c : kFloats) store->SetFloat(FloatKey(c), std::bit_cast<float>(c.bits));

    for (const auto& c : kInts) {
        EXPECT_EQ(store->GetInt(c.key), c.value) << "key of size " << c.key.size();
        EXPECT_TRUE(store->HasKey(c.key));
    }
    for (const auto& c : kFloats) {
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat(FloatKey(c))), c.bits) << c.key;
        EXPECT_TRUE(store->HasKey(FloatKey(c))) << c.key;
    }
    // The table stores "a\0b" as a three-character key. A store that stopped at the NUL would have
    // filed it under "a".
    EXPECT_FALSE(store->HasKey("a")) << "a key with a NUL inside must not be cut short";
    // A default string_view has a null data pointer and length 0. It must find the 42 stored under
    // "", and not be bound as a missing key.
    EXPECT_EQ(store->GetInt(std::string_view{}), 42) << "an empty view without storage is the empty key";
}

TEST_P(StoreContract, AbsentKeysReadAsZero) {
    store->SetInt("playerMoneyValue", 5);
    // Near misses of the one stored key: a character short, a character long, and in another case.
    // They catch prefix matching and comparison that ignores case.
    for (std::string_view key :
         {"LEVEL_NUMBER", "", "playerMoneyValu", "playerMoneyValue2", "PLAYERMONEYVALUE"}) {
        EXPECT_EQ(store->GetInt(key), 0) << key;
        // Checked as bits, so a negative zero would fail.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat(key)), 0u) << key;
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
}

// The getters look at the stored type, while HasKey does not. A caller who must tell a missing key
// from one of the other type cannot rely on the zero alone.
TEST_P(StoreContract, AKeyOfTheOtherTypeReadsAsAbsentButIsPresent) {
    store->SetInt("EnvironmentObject", 1);
    store->SetFloat("VIBRATION", 0.5f);

    EXPECT_EQ(store->GetFloat("EnvironmentObject"), 0.0f);
    EXPECT_EQ(store->GetInt("VIBRATION"), 0);
    EXPECT_TRUE(store->HasKey("EnvironmentObject"));
    EXPECT_TRUE(store->HasKey("VIBRATION"));
    // Reading through the wrong getter must neither convert nor erase the stored value.
    EXPECT_EQ(store->GetInt("EnvironmentObject"), 1);
    EXPECT_EQ(store->GetFloat("VIBRATION"), 0.5f);
}

TEST_P(StoreContract, OverwritingReplacesValueAndType) {
    store->SetInt("k", 7);
    store->SetInt("k", 8);
    EXPECT_EQ(store->GetInt("k"), 8);

    store->SetFloat("k", 1.5f);
    // The integer 8 must be gone, not hidden beside the float: a key has a single slot, and the
    // last write decides its type as well as its value.
    EXPECT_EQ(store->GetInt("k"), 0);
    EXPECT_EQ(store->GetFloat("k"), 1.5f);

    store->SetInt("k", -3);
    // The way back from float to integer is checked too, since a store with a separate table for
    // each type could get one direction right and still leave the old value in the other.
    EXPECT_EQ(store->GetInt("k"), -3);
    EXPECT_EQ(store->GetFloat("k"), 0.0f);
    EXPECT_TRUE(store->HasKey("k"));
}

// Runs the contract tests once per entry of kBackends; a new backend joins by adding an entry
// there.
INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ft
