#pragma once
// Which collision layers meet: 32 layers, every pair meeting until told otherwise. Colliders and
// bodies carry a mask of the layers they stand in (a body: those of its solid colliders).
#include <array>
#include <cstdint>

namespace ft {

class LayerTable {
public:
    static constexpr int kLayerCount = 32;

    // Keeps layers a and b apart (or lets them meet again); returns whether the table changed.
    // Out-of-range layers change nothing and are reported.
    bool Ignore(int a, int b, bool ignore = true);
    bool Ignored(int a, int b) const;
    // Lets every pair meet again; returns whether the table changed.
    bool Reset();
    // Whether something in layers `a` may touch something in layers `b`.
    bool Meet(uint32_t a, uint32_t b) const;
    // The mask of one layer; an out-of-range layer stands in layer 0.
    static uint32_t MaskOf(int layer);
    // The secluded layers: each is kept from itself and meets no other secluded layer, so no two
    // colliders of secluded layers ever meet, however many there are.
    uint32_t Secluded() const { return secluded_; }

private:
    void Refresh();

    std::array<uint32_t, kLayerCount> apart_{};  // row l: the layers l never meets
    bool anyApart_ = false;
    uint32_t secluded_ = 0;
};

}  // namespace ft
