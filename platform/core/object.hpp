#pragma once
// Everything that can be destroyed is an Object with a generational id; Ref<T> resolves that id
// and reads as empty once its target is gone, so no reference ever dangles.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

namespace ft {

struct ObjectId {
    uint32_t index = 0;  // 0 is the null id
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Objects come from the ObjectPool; the virtual destructor hands the delete its dynamic size.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* memory, std::size_t size);
    static void operator delete(void* memory, std::size_t, std::align_val_t align) {
        ::operator delete(memory, align);
    }

    ObjectId id() const { return id_; }
    // The live object behind an id, or nullptr once it was destroyed. Inline: every Ref reads
    // through it, thousands of times a frame.
    static Object* Resolve(ObjectId id);

private:
    ObjectId id_;
};

namespace object_detail {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;  // the free slots form a stack threaded through the table; 0 ends it
};

// Slot 0 stays empty so that the zero id is null; it also never enters the free stack, so 0 can end it.
inline std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

}  // namespace object_detail

inline Object* Object::Resolve(ObjectId id) {
    const auto& slots = object_detail::Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const object_detail::Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    ObjectId id_;
};

}  // namespace ft
