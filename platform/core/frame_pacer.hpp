#pragma once
// Holds the frame loop to a steady rate when nothing else (vsync) paces it: after each frame it sleeps
// through most of what is left of the frame's share of the second and yields through the rest, because a
// sleep may overrun by a scheduler tick and a pure spin burns a core.
#include <chrono>

namespace ft {

// The clock and the waits the pacer uses; tests put a clock of their own in.
class PacerClock {
public:
    using Duration = std::chrono::nanoseconds;
    using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;
    virtual ~PacerClock() = default;
    virtual TimePoint Now() = 0;
    virtual void SleepFor(Duration duration) = 0;
    virtual void Yield() = 0;

    // The steady clock and the thread's own sleep and yield.
    static PacerClock& System();
};

class FramePacer {
public:
    // Sleep stops this long before a frame's end; the rest is yielded away.
    static constexpr PacerClock::Duration kYieldMargin = std::chrono::microseconds(1500);

    explicit FramePacer(PacerClock& clock = PacerClock::System()) : clock_(clock) {}

    // Frames a second; 0 or less: no pacing (Wait returns at once).
    void SetRate(int framesPerSecond);
    int rate() const { return rate_; }

    // Call once per frame after it is shown: returns when the frame has had its share of the second.
    void Wait();

private:
    void WaitUntil(PacerClock::TimePoint deadline);

    PacerClock& clock_;
    int rate_ = 0;
    PacerClock::Duration period_{0};
    PacerClock::TimePoint deadline_{};
    bool started_ = false;
};

}  // namespace ft
