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

// Slot 0 stays empty so that the zero id is null (the first object adds it); it also never enters the
// free stack, so 0 can end it. Constant-initialised, so that no guard is checked on each of the tens of
// thousands of creations, destructions and lookups of a scene.
constinit std::vector<Slot> gSlots;

// Freeing a slot must not allocate: a scene unload frees tens of thousands at once, and a growing side
// list of free slots would reallocate (and make the allocator sweep its caches) over and over.
uint32_t gFreeHead = 0;

}  // namespace

Object::Object() {
    auto& slots = gSlots;
    if (slots.empty()) slots.emplace_back();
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
    Slot& slot = gSlots[id_.index];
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
    const auto& slots = gSlots;
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace ft
