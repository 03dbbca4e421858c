#pragma once
// A list of callbacks wired by scene code (a button's click, a slider's change), called in order.
#include <functional>
#include <vector>

namespace ft {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener; listeners added or removed by a listener take effect on the next call.
    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& fn : snapshot) fn(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace ft
