// The static facade always has a backend and hands over to the one installed.
#include "platform/store/store.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/memory_store.hpp"

namespace ft {
namespace {

TEST(Store, WorksBeforeAnyBackendIsInstalledAndSwapsCleanly) {
    // No Use call comes first in this test, so the write must land in a backend the facade
    // supplies itself.
    Store::SetInt("LEVEL_NUMBER", 2);
    EXPECT_EQ(Store::GetInt("LEVEL_NUMBER"), 2);

    auto mine = std::make_unique<MemoryStore>();
    mine->SetFloat("VIBRATION", 1.0f);
    // Ownership passes to the facade below; the raw pointer is kept only to compare identities.
    KeyValueStore* installed = mine.get();
    // Use hands the replaced backend to the caller, who then decides how long it lives. Its values
    // are not copied into the new one, as the HasKey check shows.
    auto first = Store::Use(std::move(mine));
    EXPECT_EQ(&Store::Backend(), installed);
    EXPECT_EQ(Store::GetFloat("VIBRATION"), 1.0f);
    EXPECT_FALSE(Store::HasKey("LEVEL_NUMBER"));
    EXPECT_EQ(first->GetInt("LEVEL_NUMBER"), 2) << "the previous backend comes back with its values";

    // A null backend is not stored as such: the facade goes on working, with an empty store.
    auto back = Store::Use(nullptr);
    EXPECT_EQ(back.get(), installed);
    EXPECT_FALSE(Store::HasKey("VIBRATION")) << "nothing installed means a fresh in-memory store";
    Store::SetInt("k", 1);
    EXPECT_EQ(Store::GetInt("k"), 1);
}

// Counts the batches the facade opens and closes, and which writes fell inside one.
class BatchLog final : public KeyValueStore {
public:
    // The getters are stubs, as the batch test looks only at writes and at batch calls.
    int32_t GetInt(std::string_view) override { return 0; }
    WriteResult SetInt(std::string_view key, int32_t) override {
        writes.push_back(std::string(key) + (open ? "+" : ""));
        return {};
    }
    float GetFloat(std::string_view) override { return 0; }
    WriteResult SetFloat(std::string_view, float) override { return {}; }
    bool HasKey(std::string_view) override { return false; }
    // The flag is set here and cleared in EndBatch without counting depth, so a nested batch
    // passed through by the facade would show up as begun == 2 and as a third write without its
    // "+".
    void BeginBatch() override { ++begun, open = true; }
    void EndBatch() override { ++ended, open = false; }

    std::vector<std::string> writes;  // "+" marks a write inside a batch
    int begun = 0, ended = 0;
    bool open = false;
};

TEST(Store, NestedBatchesLandAsOneWhenTheOutermostEnds) {
    auto owned = std::make_unique<BatchLog>();
    // The facade owns the log from the next line on. This reference stays valid until another
    // backend is installed and the returned owner is dropped.
    BatchLog& log = *owned;
    Store::Use(std::move(owned));
    {
        StoreBatch purchase;
        Store::SetInt("playerMoneyValue", 1);
        {
            StoreBatch member;
            Store::SetInt("Player_2", 1);
        }
        // Written after the inner batch has ended but before the outer one has. Its "+" proves
        // that the inner end did not close the real batch.
        Store::SetInt("IncreaseVal_And_AddPlayer", 1);
    }
    // The counterpart: with both scopes left, this write must carry no mark.
    Store::SetInt("after", 1);
    EXPECT_EQ(log.begun, 1);
    EXPECT_EQ(log.ended, 1);
    EXPECT_EQ(log.writes, (std::vector<std::string>{"playerMoneyValue+", "Player_2+",
                                                    "IncreaseVal_And_AddPlayer+", "after"}));
    // Puts a fresh memory store back for later tests. The returned log is destroyed at once, so
    // the reference above must not be used after this.
    Store::Use(nullptr);
}

}  // namespace
}  // namespace ft
