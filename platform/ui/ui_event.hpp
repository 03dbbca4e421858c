#pragma once
// A list of callbacks wired by scene code (a button's click, a slider's change), called in order.
#include <functional>
#include <memory>
#include <vector>

namespace ft {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener fn) { listeners_.push_back(std::make_shared<const Listener>(std::move(fn))); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener without allocating. One added during the call waits for the next call;
    // clearing the list during the call stops the rest.
    void Invoke(Args... args) const {
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            // Held while it runs, so a listener that clears the list does not destroy itself.
            const std::shared_ptr<const Listener> fn = listeners_[i];
            (*fn)(args...);
        }
    }

private:
    std::vector<std::shared_ptr<const Listener>> listeners_;
};

}  // namespace ft
