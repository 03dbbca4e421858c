#include "platform/render/world_matrix_memo.hpp"

#include <algorithm>
#include <bit>

#include "platform/core/transform.hpp"

namespace ft {

namespace {

Mat4 LocalMatrix(const Transform& t) {
    return glm::translate(Mat4(1.0f), t.localPosition) * glm::mat4_cast(t.localRotation) *
           glm::scale(Mat4(1.0f), t.localScale);
}

size_t HashOf(const Transform* t, size_t mask) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(t) >> 4) * 0x9e3779b97f4a7c15ull) & mask;
}

}  // namespace

void WorldMatrixMemo::Begin(size_t transforms) {
    if (++frame_ == 0) {  // after 2^32 frames: old stamps would pass for this frame's
        slots_.assign(slots_.size(), Slot{});
        frame_ = 1;
    }
    used_ = 0;
    // Half full at most, so that probes stay short.
    const size_t wanted = std::bit_ceil(std::max<size_t>(transforms * 2, 64));
    if (slots_.size() < wanted) slots_.assign(wanted, Slot{});
    if (matrices_.size() < Capacity()) matrices_.resize(Capacity());
}

size_t WorldMatrixMemo::Capacity() const {
    return slots_.size() * 3 / 4;
}

WorldMatrixMemo::Slot* WorldMatrixMemo::Find(const Transform& t) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = HashOf(&t, mask);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.frame != frame_ || slot.key == &t) return &slot;
    }
}

Mat4 WorldMatrixMemo::Of(const Transform& t) {
    if (slots_.empty()) return t.localToWorldMatrix();
    Slot* slot = Find(t);
    if (slot->frame == frame_) return matrices_[slot->index];
    const Mat4 world = Compose(t);
    if (used_ >= Capacity()) return world;  // full enough: leave the rest uncached
    slot = Find(t);                         // the parents' entries may have taken the slot found above
    *slot = {&t, frame_, static_cast<uint32_t>(used_)};
    matrices_[used_++] = world;
    return world;
}

Mat4 WorldMatrixMemo::Compose(const Transform& t) {
    return t.parent() ? Of(*t.parent()) * LocalMatrix(t) : LocalMatrix(t);
}

}  // namespace ft
