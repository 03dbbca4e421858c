#pragma once
// Generational slots for a device's voices: a freed slot is reused under a new generation, so an old
// VoiceId never reaches the voice that took its place.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/audio/audio_device.hpp"

namespace ft {

template <class T>
class VoiceTable {
public:
    // Room for a crowd's gunshots at once, so that a new high of voices costs no allocation mid-level.
    VoiceTable() { slots_.reserve(256); }

    VoiceId Add(T value) {
        uint32_t index = FreeSlot();
        Slot& slot = slots_[index];
        slot.value = std::move(value);
        slot.used = true;
        ++used_;
        return {index, slot.generation};
    }
    // The voice behind an id, or nullptr once it was freed.
    T* Find(VoiceId id) {
        if (!id || id.index >= slots_.size()) return nullptr;
        Slot& slot = slots_[id.index];
        return slot.used && slot.generation == id.generation ? &slot.value : nullptr;
    }
    void Free(VoiceId id) {
        if (!Find(id)) return;
        Slot& slot = slots_[id.index];
        slot.value = T{};
        slot.used = false;
        if (++slot.generation == 0) slot.generation = 1;
        --used_;
    }
    size_t size() const { return used_; }
    // Calls fn(id, value) for every voice in use; fn may free the voice it is given.
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].used) fn(VoiceId{i, slots_[i].generation}, slots_[i].value);
    }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool used = false;
    };
    uint32_t FreeSlot() {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i].used) return i;
        slots_.emplace_back();
        return static_cast<uint32_t>(slots_.size() - 1);
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
};

}  // namespace ft
