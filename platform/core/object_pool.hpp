#pragma once
// Memory for game objects, components and the small lists they carry. A scene holds tens of thousands
// of them and an unload frees them all at once; the general heap pays for merging and sorting its free
// blocks on every one of those frees, while a free list per size gives a block back in a few
// instructions and the next scene reuses it. Single-threaded, as the World is.
#include <cstddef>
#include <vector>

namespace ft {

class ObjectPool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* memory, std::size_t size);
};

// For the small lists every object carries (its components, its children), which go with it.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T))); }
    void deallocate(T* memory, std::size_t n) { ObjectPool::Release(memory, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

// A list a component keeps for itself, as long as the component lives.
template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;

}  // namespace ft
