#pragma once
// The SDK stand-ins answer as the phone SDKs do: later, on the main thread, between two frames. What they
// post never runs inside the call that posted it; the program delivers what is due once per frame.
#include <cstddef>
#include <functional>

namespace ft {

class SdkEvents {
public:
    // Runs fn at the first delivery at least delaySeconds of real time from now.
    static void Post(float delaySeconds, std::function<void()> fn);
    // Runs, in posting order, what is due by now; what those post waits for a later delivery.
    static void DeliverDue();
    // Forgets everything queued (start-up, tests).
    static void Clear();
    static size_t pending();
};

}  // namespace ft
