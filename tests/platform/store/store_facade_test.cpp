// The static facade always has a backend and hands over to the one installed.
#include "platform/store/store.hpp"

#include <gtest/gtest.h>

#include "platform/store/memory_store.hpp"

namespace ft {
namespace {

TEST(Store, WorksBeforeAnyBackendIsInstalledAndSwapsCleanly) {
    Store::SetInt("LEVEL_NUMBER", 2);
    EXPECT_EQ(Store::GetInt("LEVEL_NUMBER"), 2);

    auto mine = std::make_unique<MemoryStore>();
    mine->SetFloat("VIBRATION", 1.0f);
    KeyValueStore* installed = mine.get();
    auto first = Store::Use(std::move(mine));
    EXPECT_EQ(&Store::Backend(), installed);
    EXPECT_EQ(Store::GetFloat("VIBRATION"), 1.0f);
    EXPECT_FALSE(Store::HasKey("LEVEL_NUMBER"));
    EXPECT_EQ(first->GetInt("LEVEL_NUMBER"), 2) << "the previous backend comes back with its values";

    auto back = Store::Use(nullptr);
    EXPECT_EQ(back.get(), installed);
    EXPECT_FALSE(Store::HasKey("VIBRATION")) << "nothing installed means a fresh in-memory store";
    Store::SetInt("k", 1);
    EXPECT_EQ(Store::GetInt("k"), 1);
}

}  // namespace
}  // namespace ft
