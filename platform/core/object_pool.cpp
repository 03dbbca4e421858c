#include "platform/core/object_pool.hpp"

#include <algorithm>
#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A block on a free list stays poisoned, its link too, so a use after destruction is still caught.
#define FT_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define FT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define FT_POISON(p, n) ((void)(p), (void)(n))
#define FT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace ft {
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
// A character's lists of bones and their steps reach several kilobytes, one set per character of a crowd:
// the general heap would merge its free blocks on each of them at an unload. Anything bigger is rare and
// goes there.
constexpr std::size_t kLargest = 16 * 1024;
constexpr std::size_t kChunkBytes = 64 * 1024;
// A chunk holds at least this many blocks, so that big blocks do not each take most of a chunk.
constexpr std::size_t kBlocksPerBigChunk = 16;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
};

// Every chunk begins with a link to the one carved before it, so all stay reachable.
struct Chunk {
    Chunk* previous;
};

std::array<SizeClass, kLargest / kGrain + 1> gClasses;
Chunk* gLastChunk = nullptr;

// Zero bytes still take a block, so that every allocation has an address of its own.
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 1 : (size + kGrain - 1) / kGrain;
}

// Carves a fresh chunk into blocks of one size. Chunks are kept for the life of the program: the next
// scene reuses them, so memory stays at the high-water mark of the biggest scene.
void Refill(SizeClass& sizeClass, std::size_t blockBytes) {
    const std::size_t chunkBytes = std::max(kChunkBytes, kGrain + blockBytes * kBlocksPerBigChunk);
    auto* chunk = static_cast<std::byte*>(::operator new(chunkBytes));
    gLastChunk = new (chunk) Chunk{gLastChunk};
    for (std::size_t offset = kGrain; offset + blockBytes <= chunkBytes; offset += blockBytes) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + offset);
        block->next = sizeClass.free;
        sizeClass.free = block;
        FT_POISON(block, blockBytes);
    }
}

}  // namespace

void* ObjectPool::Allocate(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    SizeClass& sizeClass = gClasses[index];
    if (!sizeClass.free) Refill(sizeClass, index * kGrain);
    FreeBlock* block = sizeClass.free;
    FT_UNPOISON(block, sizeof(FreeBlock));
    sizeClass.free = block->next;
    // Only what was asked for: the rounding past it stays poisoned, so an overrun into it is caught.
    FT_POISON(block, index * kGrain);
    FT_UNPOISON(block, size);
    return block;
}

void ObjectPool::Release(void* memory, std::size_t size) {
    if (!memory) return;
    if (size > kLargest) {
        ::operator delete(memory, size);
        return;
    }
    const std::size_t index = ClassOf(size);
    FT_UNPOISON(memory, sizeof(FreeBlock));
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = gClasses[index].free;
    gClasses[index].free = block;
    FT_POISON(block, index * kGrain);
}

}  // namespace ft
