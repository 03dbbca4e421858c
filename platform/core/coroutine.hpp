#pragma once
// Timed sequences as C++20 coroutines. A Co is started by Behaviour::StartCoroutine, runs at once
// up to its first wait, and is resumed by the World after Update at the first frame its wait is over.
#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace ft {

enum class WaitClock : uint8_t { None, NextFrame, GameTime, RealTime, Child };

struct CoroutineHandle {
    uint32_t index = 0;  // 0 is no coroutine
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

class Co {
public:
    struct promise_type {
        WaitClock clock = WaitClock::None;
        double until = 0;         // on the clock it waits for
        long suspendedFrame = 0;  // never resumed in the frame it suspended
        CoroutineHandle child;    // with WaitClock::Child

        Co get_return_object() { return Co(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Coroutine frames come from a size-class pool, so a steady game allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* memory, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Co() = default;
    explicit Co(Handle h) : handle_(h) {}
    Co(Co&& other) noexcept : handle_(other.Release()) {}
    Co& operator=(Co&& other) noexcept;
    ~Co();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // co_await on a Co runs it as a child and waits for it to finish.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle waiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Waits seconds of scaled game time: at time scale 0 it never ends.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits seconds of real, unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame's coroutine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace ft
