#include "platform/core/coroutine_scheduler.hpp"

#include "platform/core/time.hpp"

namespace ft {

CoroutineScheduler* CoroutineScheduler::current = nullptr;

CoroutineScheduler::CoroutineScheduler() {
    // Room for a busy scene's sequences up front, so that a new high of running ones costs no allocation.
    entries_.reserve(1024);
    free_.reserve(1024);
    runningStack_.reserve(32);
    headOfOwner_.reserve(4096);
}

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& entry : entries_)
        if (entry.handle) entry.handle.destroy();
}

uint32_t CoroutineScheduler::Allocate() {
    if (!free_.empty()) {
        const uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    entries_.emplace_back();
    return static_cast<uint32_t>(entries_.size() - 1);
}

CoroutineHandle CoroutineScheduler::Start(Co co, ObjectId owner) {
    Co::Handle h = co.Release();
    if (!h) return {};
    const uint32_t index = Allocate();
    Entry& entry = entries_[index];
    entry.handle = h;
    entry.owner = owner;
    entry.stopRequested = false;
    Link(index);
    const CoroutineHandle handle{index, entry.generation};
    Resume(index);
    return IsRunning(handle) ? handle : CoroutineHandle{};
}

void CoroutineScheduler::Resume(uint32_t index) {
    entries_[index].running = true;
    runningStack_.push_back(index);
    Co::Handle h = entries_[index].handle;  // entries_ may grow while it runs
    h.resume();
    runningStack_.pop_back();
    Entry& entry = entries_[index];
    entry.running = false;
    if (entry.stopRequested || entry.handle.done()) Finish(index);
}

void CoroutineScheduler::Finish(uint32_t index) {
    Entry& entry = entries_[index];
    Co::Handle h = entry.handle;
    // A child awaited by this sequence is part of it: it must not run on alone.
    if (!h.done() && h.promise().clock == WaitClock::Child) Stop(h.promise().child);
    Unlink(index);
    entry.handle = {};
    entry.owner = {};
    ++entry.generation;
    free_.push_back(index);
    h.destroy();
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    if (!IsRunning(handle)) return;
    Entry& entry = entries_[handle.index];
    if (entry.running)
        entry.stopRequested = true;
    else
        Finish(handle.index);
}

uint32_t& CoroutineScheduler::HeadOf(uint32_t ownerIndex) {
    if (ownerIndex >= headOfOwner_.size()) headOfOwner_.resize(ownerIndex + 1, 0);
    return headOfOwner_[ownerIndex];
}

void CoroutineScheduler::Link(uint32_t index) {
    uint32_t& head = HeadOf(entries_[index].owner.index);
    entries_[index].prevOfOwner = 0;
    entries_[index].nextOfOwner = head;
    if (head) entries_[head].prevOfOwner = index;
    head = index;
}

void CoroutineScheduler::Unlink(uint32_t index) {
    Entry& entry = entries_[index];
    if (entry.prevOfOwner)
        entries_[entry.prevOfOwner].nextOfOwner = entry.nextOfOwner;
    else
        HeadOf(entry.owner.index) = entry.nextOfOwner;
    if (entry.nextOfOwner) entries_[entry.nextOfOwner].prevOfOwner = entry.prevOfOwner;
    entry.prevOfOwner = entry.nextOfOwner = 0;
}

void CoroutineScheduler::StopAllOf(ObjectId owner) {
    if (owner.index >= headOfOwner_.size()) return;
    // Stopping one may stop its child too, which can be the next in the chain: after each stop the walk
    // begins again at the head. What is left behind are the running ones, which end at their next wait.
    for (uint32_t i = headOfOwner_[owner.index]; i != 0;) {
        const Entry& entry = entries_[i];
        if (entry.owner != owner || entry.stopRequested) {
            i = entry.nextOfOwner;
            continue;
        }
        Stop({i, entry.generation});
        i = headOfOwner_[owner.index];
    }
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
    if (handle.index == 0 || handle.index >= entries_.size()) return false;
    const Entry& entry = entries_[handle.index];
    return entry.generation == handle.generation && entry.handle && !entry.stopRequested;
}

bool CoroutineScheduler::IsDue(const Entry& entry) const {
    const auto& p = entry.handle.promise();
    if (p.suspendedFrame >= Time::frameCount) return false;
    switch (p.clock) {
        case WaitClock::GameTime:
            return Time::time >= p.until;
        case WaitClock::RealTime:
            return Time::unscaledTime >= p.until;
        case WaitClock::Child:
            return !IsRunning(p.child);
        case WaitClock::NextFrame:
        case WaitClock::None:
            return true;
    }
    return true;
}

void CoroutineScheduler::ResumeDue() {
    const uint32_t end = static_cast<uint32_t>(entries_.size());
    for (uint32_t i = 1; i < end; ++i) {
        Entry& entry = entries_[i];
        if (entry.handle && !entry.running && !entry.stopRequested && IsDue(entry)) Resume(i);
    }
    // A parent whose child ended in this pass goes on in this frame too, whichever slot came first.
    // Each sequence resumes at most once per frame (it never resumes in the frame it suspended), so this
    // ends.
    for (bool resumed = true; resumed;) {
        resumed = false;
        for (uint32_t i = 1; i < end; ++i) {
            Entry& entry = entries_[i];
            if (!entry.handle || entry.running || entry.stopRequested) continue;
            if (entry.handle.promise().clock != WaitClock::Child || !IsDue(entry)) continue;
            Resume(i);
            resumed = true;
        }
    }
}

size_t CoroutineScheduler::Count() const {
    return entries_.size() - 1 - free_.size();
}

ObjectId CoroutineScheduler::runningOwner() const {
    return runningStack_.empty() ? ObjectId{} : entries_[runningStack_.back()].owner;
}

}  // namespace ft
