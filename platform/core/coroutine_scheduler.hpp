#pragma once
// Owns every running coroutine, keyed by generational handles; resumes them once per frame. Each owner's
// coroutines are chained together, so stopping them costs what the owner has and nothing when it has none.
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
        uint32_t prevOfOwner = 0;  // neighbours in the owner's chain; 0 ends it
        uint32_t nextOfOwner = 0;
        bool stopRequested = false;
        bool running = false;
    };
    bool IsDue(const Entry& entry) const;
    void Resume(uint32_t index);
    void Finish(uint32_t index);
    uint32_t Allocate();
    uint32_t& HeadOf(uint32_t ownerIndex);
    void Link(uint32_t index);
    void Unlink(uint32_t index);

    std::vector<Entry> entries_{1};  // slot 0 is the empty handle
    std::vector<uint32_t> free_;
    std::vector<uint32_t> runningStack_;
    // First entry of each owner's chain, by the owner's object index. Owners that share an index over
    // time share a chain, told apart by their generation.
    std::vector<uint32_t> headOfOwner_;
};

}  // namespace ft
