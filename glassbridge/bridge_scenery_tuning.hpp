#pragma once
// The designer-tuned look of the bridge: its glass, its platforms and the drop below it, part of the bridge's
// tuning.
#include "platform/core/math.hpp"

namespace ft {

class DataFile;

struct BridgeSceneryTuning {
    Color glass{0.55f, 0.85f, 0.95f, 0.35f};  // alpha: how much of the drop the glass hides
    Color platform{0.58f, 0.53f, 0.48f, 1};
    Color grout{0.42f, 0.38f, 0.35f, 1};
    Color wall{0.16f, 0.15f, 0.22f, 1};
    Color lamp{1.0f, 0.45f, 0.25f, 1};
    float dropDepth = 60.0f;   // from the top of the glass down to the floor of the drop
    float chasmWidth = 16.0f;  // between the walls of the drop
    float lampSpacing = 6.0f;  // along the drop, between rows of lamps

    // The [scenery] table of the bridge's data file over the built-in values.
    static BridgeSceneryTuning Read(const DataFile& data);
};

}  // namespace ft
