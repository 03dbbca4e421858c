#pragma once
// The components of one kind that are live (enabled on an active object), kept up to date by their
// OnEnable/OnDisable, so the renderer walks only what it draws. Order is not kept.
#include <vector>

namespace ft {

template <class T>
class LiveList {
public:
    // slot is the component's own index holder, -1 while it is out of the list.
    void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back(item);
        slots_.push_back(&slot);
    }
    void Remove(int& slot) {
        if (slot < 0) return;
        const int last = static_cast<int>(items_.size()) - 1;
        items_[slot] = items_[last];
        slots_[slot] = slots_[last];
        *slots_[slot] = slot;
        items_.pop_back();
        slots_.pop_back();
        slot = -1;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::vector<int*> slots_;
};

}  // namespace ft
