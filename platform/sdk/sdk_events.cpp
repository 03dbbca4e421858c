#include "platform/sdk/sdk_events.hpp"

#include <vector>

#include "platform/core/time.hpp"

namespace ft {
namespace {

struct Posted {
    double at;
    std::function<void()> fn;
};

std::vector<Posted>& Queue() {
    static std::vector<Posted> queue;
    return queue;
}

}  // namespace

void SdkEvents::Post(float delaySeconds, std::function<void()> fn) {
    Queue().push_back({Time::unscaledTime + (delaySeconds > 0 ? delaySeconds : 0.0f), std::move(fn)});
}

void SdkEvents::DeliverDue() {
    // Taken out first: a handler that posts (a reload after a failure) must not run in this delivery.
    std::vector<Posted> due;
    std::vector<Posted>& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->at <= Time::unscaledTime) {
            due.push_back(std::move(*it));
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
    for (Posted& event : due) event.fn();
}

void SdkEvents::Clear() {
    Queue().clear();
}

size_t SdkEvents::pending() {
    return Queue().size();
}

}  // namespace ft
