/*
 * Replaces the global new and delete operators with counted calls of malloc, aligned_alloc and
 * free. The new forms go through one of two allocating helpers and the delete forms through a
 * single release helper, so the counting is the same whichever form is used. The two counters are
 * process-wide and only grow, so a stretch of code is measured by subtracting two readings.
 */
#include "bench/common/alloc_counter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace ft {
namespace {

// Relaxed is enough: a benchmark reads the counts on the thread that made the allocations.
std::atomic<uint64_t> gAllocations{0};
// Both counters are constant-initialised, so static constructors that allocate before main find
// them ready.
std::atomic<uint64_t> gDeallocations{0};

void* Allocate(std::size_t size) {
    // The count goes up before the allocation, so a failed attempt is counted too.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null; operator new must not.
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // With alignment 16, size 20 becomes (20 + 15) / 16 * 16 = 32, and size 0 is taken as 1 and
    // becomes 16.
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants the size to be a multiple of the alignment.
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    return std::aligned_alloc(a, rounded);
}

void Release(void* memory) {
    if (!memory) return;
    gDeallocations.fetch_add(1, std::memory_order_relaxed);
    std::free(memory);
}

void* OrThrow(void* memory) {
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace

uint64_t AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}
uint64_t DeallocationCount() {
    return gDeallocations.load(std::memory_order_relaxed);
}

}  // namespace ft

// The replacements live in this file, next to the counters, so that any use of the counters links them in.
void* operator new(std::size_t size) {
    return ft::OrThrow(ft::Allocate(size));
}
void* operator new[](std::size_t size) {
    return ft::OrThrow(ft::Allocate(size));
}
// The nothrow forms skip OrThrow, so the caller gets null on failure; an exception leaving a
// noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return ft::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ft::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return ft::OrThrow(ft::AllocateAligned(size, a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return ft::OrThrow(ft::AllocateAligned(size, a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return ft::AllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return ft::AllocateAligned(size, a);
}

// One release serves every form, since free accepts blocks from both malloc and aligned_alloc and
// needs neither size nor alignment.
void operator delete(void* p) noexcept {
    ft::Release(p);
}
void operator delete[](void* p) noexcept {
    ft::Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    ft::Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    ft::Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    ft::Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    ft::Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    ft::Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    ft::Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    ft::Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    ft::Release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    ft::Release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    ft::Release(p);
}
