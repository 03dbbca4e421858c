#pragma once
// The designer-tuned look of the tug-of-war stage and of its two scenery sets, part of the scene's
// tuning. Lengths are centimetres.
#include <array>

#include "platform/core/math.hpp"

namespace ft {

class DataFile;

// One scenery set: the ground round the stage, the colour of its dressing and of the dressing's
// details (the crowd's shirts in the stands, the lamps on the pillars), and its sky.
struct TugWarSetLook {
    Color ground, dressing, accent, skyTop, skyHorizon;
};

struct TugWarSceneryTuning {
    Color stone{0.62f, 0.58f, 0.55f, 1};
    Color grout{0.45f, 0.42f, 0.40f, 1};
    Color pit{0.35f, 0.08f, 0.10f, 1};
    // Set 0: stands round the stage; set 1: lit pillars on a dark floor.
    std::array<TugWarSetLook, 2> sets{TugWarSetLook{{0.80f, 0.70f, 0.52f, 1},
                                                    {0.42f, 0.48f, 0.58f, 1},
                                                    {0.90f, 0.55f, 0.25f, 1},
                                                    {0.30f, 0.42f, 0.75f, 1},
                                                    {0.85f, 0.75f, 0.70f, 1}},
                                      TugWarSetLook{{0.18f, 0.17f, 0.22f, 1},
                                                    {0.30f, 0.30f, 0.36f, 1},
                                                    {1.0f, 0.80f, 0.45f, 1},
                                                    {0.05f, 0.05f, 0.15f, 1},
                                                    {0.35f, 0.22f, 0.38f, 1}}};
    int standTiers = 6;
    float standStep = 120.0f;      // height and depth of a tier
    float pillarSpacing = 400.0f;  // along the stage, between pillars

    // The [scenery], [scenery_0] and [scenery_1] tables of the data file over the built-in values.
    static TugWarSceneryTuning Read(const DataFile& data);
};

}  // namespace ft
