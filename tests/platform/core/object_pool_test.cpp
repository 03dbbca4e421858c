// Object memory: every size gets aligned blocks of its own, a freed block serves the next object of its
// size (so scene after scene stays in the same memory), and over-aligned components keep their alignment.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

#include "platform/core/object_pool.hpp"
#include "tests/platform/core/probe.hpp"

namespace ft::test {
namespace {

bool Aligned(const void* p, std::size_t to) {
    return reinterpret_cast<std::uintptr_t>(p) % to == 0;
}

TEST(ObjectPool, BlocksAreAlignedDistinctAndReusedPerSize) {
    for (std::size_t size : {1u, 16u, 17u, 100u, 1024u, 1025u, 4097u, 16384u, 16385u}) {
        SCOPED_TRACE(size);
        std::set<void*> seen;
        void* blocks[8];
        for (void*& b : blocks) {
            b = ObjectPool::Allocate(size);
            EXPECT_TRUE(Aligned(b, alignof(std::max_align_t)));
            EXPECT_TRUE(seen.insert(b).second) << "two live objects share a block";
            std::memset(b, 0xAB, size);  // the whole size is writable (ASan checks the bounds)
        }
        for (void* b : blocks) ObjectPool::Release(b, size);
        if (size > 16384) continue;  // large ones belong to the general heap
        void* again = ObjectPool::Allocate(size);
        EXPECT_EQ(again, blocks[7]) << "a freed block is not reused";
        ObjectPool::Release(again, size);
    }
}

struct alignas(64) Wide : Component {
    float lanes[16] = {};
};

TEST_F(CoreTest, OverAlignedComponentsKeepTheirAlignment) {
    GameObject* o = world.CreateObject("wide");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Aligned(o->AddComponent<Wide>(), 64));
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(CoreTest, TouchingADestroyedObjectIsCaught) {
    GameObject* o = world.CreateObject("gone");
    Probe* p = o->AddComponent<Probe>();
    world.Destroy(o);
    world.Frame(0.016f);
    EXPECT_DEATH(p->label = "after", "use-after-poison");
}
#endif

}  // namespace
}  // namespace ft::test
