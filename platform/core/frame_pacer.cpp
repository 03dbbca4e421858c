#include "platform/core/frame_pacer.hpp"

#include <thread>

namespace ft {
namespace {

class SystemClock final : public PacerClock {
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void SleepFor(Duration duration) override { std::this_thread::sleep_for(duration); }
    void Yield() override { std::this_thread::yield(); }
};

}  // namespace

PacerClock& PacerClock::System() {
    static SystemClock clock;
    return clock;
}

void FramePacer::SetRate(int framesPerSecond) {
    const int rate = framesPerSecond > 0 ? framesPerSecond : 0;
    if (rate == rate_) return;
    rate_ = rate;
    period_ = rate > 0 ? PacerClock::Duration(std::chrono::seconds(1)) / rate : PacerClock::Duration(0);
    started_ = false;  // a new rate counts from the next frame, not from the old rate's deadlines
}

void FramePacer::Wait() {
    if (rate_ == 0) return;
    const PacerClock::TimePoint now = clock_.Now();
    // Deadlines follow each other a period apart, so a frame that ends a little late is made up by the
    // next one; a frame later than a whole period (a hitch, a load) starts the count afresh rather than
    // letting a burst of unpaced frames catch up.
    deadline_ += period_;
    if (!started_ || now - deadline_ > period_) deadline_ = now;
    started_ = true;
    WaitUntil(deadline_);
}

void FramePacer::WaitUntil(PacerClock::TimePoint deadline) {
    const PacerClock::TimePoint now = clock_.Now();
    if (deadline - now > kYieldMargin) clock_.SleepFor(deadline - now - kYieldMargin);
    while (clock_.Now() < deadline) clock_.Yield();
}

}  // namespace ft
