#include "platform/core/object.hpp"

#include "platform/core/object_pool.hpp"

namespace ft {
namespace {

using object_detail::Slot;
using object_detail::Slots;

// Freeing a slot must not allocate: a scene unload frees tens of thousands at once, and a growing side
// list of free slots would reallocate (and make the allocator sweep its caches) over and over.
uint32_t gFreeHead = 0;

}  // namespace

Object::Object() {
    auto& slots = Slots();
    uint32_t index = gFreeHead;
    if (index != 0) {
        gFreeHead = slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = this;
    id_ = {index, slots[index].generation};
}

Object::~Object() {
    Slot& slot = Slots()[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    slot.nextFree = gFreeHead;
    gFreeHead = id_.index;
}

void* Object::operator new(std::size_t size) {
    return ObjectPool::Allocate(size);
}

void Object::operator delete(void* memory, std::size_t size) {
    ObjectPool::Release(memory, size);
}

}  // namespace ft
