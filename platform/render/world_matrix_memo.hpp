#pragma once
// World matrices of one frame's transforms, each composed once: the parts of a crowd's characters
// hang from shared bones several levels deep, and composing every part's chain anew would multiply
// the same matrices again and again. Sized at the start of a frame, so that a steady frame
// allocates nothing; a frame with more transforms than expected composes the rest directly.
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace ft {

class Transform;

class WorldMatrixMemo {
public:
    // Forgets the last frame's matrices; room for about `transforms` of them.
    void Begin(size_t transforms);
    // The transform's local-to-world matrix as it stands now; valid until the next Begin.
    Mat4 Of(const Transform& t);
    // The same, composed on the parent's kept matrix without keeping t's own: for a transform asked for
    // once a frame (a renderer's), whose slot would only be a cache miss to look up and crowd the table.
    Mat4 Compose(const Transform& t);

private:
    // Small slots keep the table of a large crowd in the cache; the matrices lie apart, in the order made.
    struct Slot {
        const Transform* key = nullptr;
        uint32_t frame = 0;  // the slot holds a matrix of this frame only
        uint32_t index = 0;  // into matrices_
    };
    Slot* Find(const Transform& t);
    size_t Capacity() const;

    std::vector<Slot> slots_;
    std::vector<Mat4> matrices_;
    uint32_t frame_ = 0;
    size_t used_ = 0;
};

}  // namespace ft
