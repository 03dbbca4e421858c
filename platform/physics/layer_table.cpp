/*
 * Holds a bit matrix of the layer pairs kept apart, one row per layer, and two summaries drawn
 * from it. Ignore and Reset edit the rows and then call Refresh, which works both summaries out
 * afresh. Meet trusts anyApart_ before it looks at a row, so an edit without Refresh would give
 * stale answers.
 */
#include "platform/physics/layer_table.hpp"

#include <algorithm>
#include <bit>
#include <string>

#include "platform/core/log.hpp"

namespace ft {

namespace {

bool InRange(int layer) {
    return layer >= 0 && layer < LayerTable::kLayerCount;
}

}  // namespace

bool LayerTable::Ignore(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Warning("collision layers " + std::to_string(a) + " and " + std::to_string(b) +
                     ": layers run from 0 to 31; the table is unchanged");
        return false;
    }
    if (Ignored(a, b) == ignore) return false;
    const uint32_t ba = 1u << a, bb = 1u << b;
    // Both rows change together, so the order of a pair does not matter. With a equal to b the two
    // lines touch the same bit, which is how a layer is kept from itself.
    apart_[a] = ignore ? apart_[a] | bb : apart_[a] & ~bb;
    apart_[b] = ignore ? apart_[b] | ba : apart_[b] & ~ba;
    Refresh();
    return true;
}

bool LayerTable::Reset() {
    if (!anyApart_) return false;
    apart_.fill(0);
    Refresh();
    return true;
}

void LayerTable::Refresh() {
    anyApart_ = std::any_of(apart_.begin(), apart_.end(), [](uint32_t row) { return row != 0; });
    uint32_t apartFromThemselves = 0;
    for (int l = 0; l < kLayerCount; ++l)
        if (apart_[static_cast<size_t>(l)] >> l & 1u) apartFromThemselves |= 1u << l;
    // Two layers that each keep to themselves but meet one another are both left out.
    secluded_ = 0;
    for (uint32_t rest = apartFromThemselves; rest; rest &= rest - 1) {
        const int l = std::countr_zero(rest);
        // Row l must cover every layer kept from itself. If 2 and 5 are such layers and row 2
        // holds just bit 2, bit 5 is left over and 2 is not secluded.
        if ((apartFromThemselves & ~apart_[static_cast<size_t>(l)]) == 0) secluded_ |= 1u << l;
    }
}

bool LayerTable::Ignored(int a, int b) const {
    return InRange(a) && InRange(b) && (apart_[a] >> b & 1u);
}

bool LayerTable::Meet(uint32_t a, uint32_t b) const {
    if (!anyApart_) return a != 0 && b != 0;
    // Some layer of a must have some layer of b outside the ones it is kept from.
    for (uint32_t rest = a; rest; rest &= rest - 1)
        if (b & ~apart_[static_cast<size_t>(std::countr_zero(rest))]) return true;
    return false;
}

uint32_t LayerTable::MaskOf(int layer) {
    return InRange(layer) ? 1u << layer : 1u;
}

}  // namespace ft
