#pragma once
// Owns every running coroutine, keyed by generational handles; resumes them once per frame.
#include <vector>

#include "platform/core/coroutine.hpp"
#include "platform/core/object.hpp"

namespace ft {

class CoroutineScheduler {
public:
    CoroutineScheduler();
    ~CoroutineScheduler();

    // Takes the coroutine, runs it to its first wait, and returns its handle (empty if it already ended).
    CoroutineHandle Start(Co co, ObjectId owner);
    // Ends a coroutine; one that is running at the moment ends when it next waits.
    void Stop(CoroutineHandle handle);
    void StopAllOf(ObjectId owner);
    bool IsRunning(CoroutineHandle handle) const;
    // Resumes every coroutine whose wait is over; called once per frame after Update.
    void ResumeDue();
    size_t Count() const;

    // The scheduler of the running World (set by the World).
    static CoroutineScheduler* current;
    // The coroutine being resumed now: the owner of a child started by co_await.
    ObjectId runningOwner() const;

private:
    struct Entry {
        Co::Handle handle;
        ObjectId owner;
        uint32_t generation = 1;
        bool stopRequested = false;
        bool running = false;
    };
    bool IsDue(const Entry& entry) const;
    void Resume(uint32_t index);
    void Finish(uint32_t index);
    uint32_t Allocate();

    std::vector<Entry> entries_{1};  // slot 0 is the empty handle
    std::vector<uint32_t> free_;
    std::vector<uint32_t> runningStack_;
};

}  // namespace ft
