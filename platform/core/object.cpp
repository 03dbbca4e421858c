#include "platform/core/object.hpp"

#include <vector>

#include "platform/core/object_pool.hpp"

namespace ft {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;  // the free slots form a stack threaded through the table; 0 ends it
};

// Slot 0 stays empty so that the zero id is null; it also never enters the free stack, so 0 can end it.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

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

Object* Object::Resolve(ObjectId id) {
    const auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace ft
