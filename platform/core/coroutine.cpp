/*
 * Gives coroutine frames their pooled memory and records in each promise what the sequence waits
 * for. An awaiter only writes the clock, the deadline or child, and the frame number;
 * CoroutineScheduler reads them later to decide when to resume. Awaiting a Co hands its frame to
 * the scheduler, which must already be set as current.
 */
#include "platform/core/coroutine.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "platform/core/coroutine_scheduler.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace ft {
namespace {

// Free lists of coroutine frames in 64-byte size classes; frames larger than the last class go to the heap.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};
std::array<FreeBlock*, kClasses> gFreeLists{};

// Rounds up to whole blocks: 100 bytes give class 2, a 128-byte block. The largest pooled class is
// 31, up to 1984 bytes.
std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

}  // namespace

void* Co::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* block = gFreeLists[c]) {
        gFreeLists[c] = block->next;
        return block;
    }
    return ::operator new(c * kClassBytes);
}

// The size must give the same class as at allocation, since the block carries no record of it.
// Pooled blocks are kept for reuse, not returned to the heap.
void Co::promise_type::operator delete(void* memory, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(memory);
        return;
    }
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = gFreeLists[c];
    gFreeLists[c] = block;
}

void Co::promise_type::unhandled_exception() {
    try {
        // Rethrown only to reach the exception's type and message; the program still ends below.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("a timed sequence threw: ") + e.what());
    } catch (...) {
        Log::Error("a timed sequence threw an unknown exception");
    }
    std::abort();
}

Co& Co::operator=(Co&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.Release();
    }
    return *this;
}

Co::~Co() {
    if (handle_) handle_.destroy();
}

void Co::await_suspend(Handle waiting) {
    CoroutineScheduler* scheduler = CoroutineScheduler::current;
    auto& promise = waiting.promise();
    promise.suspendedFrame = Time::frameCount;
    promise.clock = WaitClock::Child;
    // The parent is still on the running stack, so the child gets the same owner and stops with
    // it. A child that ends at once leaves an empty handle, which counts as finished.
    promise.child = scheduler->Start(std::move(*this), scheduler->runningOwner());
    // A child that finished at once still costs the parent one frame, like any wait.
}

void WaitForSeconds::await_suspend(Co::Handle h) const {
    auto& p = h.promise();
    p.clock = WaitClock::GameTime;
    // At time 10, waiting 0.5 makes it due in the first later frame at 10.5 or more; 0 seconds
    // still costs one frame.
    p.until = Time::time + seconds;
    p.suspendedFrame = Time::frameCount;
}

void WaitForSecondsRealtime::await_suspend(Co::Handle h) const {
    auto& p = h.promise();
    p.clock = WaitClock::RealTime;
    p.until = Time::unscaledTime + seconds;
    p.suspendedFrame = Time::frameCount;
}

void NextFrame::await_suspend(Co::Handle h) const {
    auto& p = h.promise();
    p.clock = WaitClock::NextFrame;
    p.suspendedFrame = Time::frameCount;
}

}  // namespace ft
