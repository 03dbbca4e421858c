#include "glassbridge/bridge_scenery_tuning.hpp"

#include "dressing/scenery_color.hpp"
#include "glassbridge/glass_bridge_layout.hpp"
#include "platform/config/data_file.hpp"

namespace ft {

BridgeSceneryTuning BridgeSceneryTuning::Read(const DataFile& data) {
    using namespace glass_bridge_layout;
    BridgeSceneryTuning t;
    const float alpha = data.GetFloat("scenery.glass_alpha", t.glass.a, ValueRange::Between(0.1, 0.9));
    t.glass = ReadSceneryColor(data, "scenery.glass_color", t.glass);
    t.glass.a = alpha;
    t.platform = ReadSceneryColor(data, "scenery.platform_color", t.platform);
    t.grout = ReadSceneryColor(data, "scenery.grout_color", t.grout);
    t.wall = ReadSceneryColor(data, "scenery.wall_color", t.wall);
    t.lamp = ReadSceneryColor(data, "scenery.lamp_color", t.lamp);
    // The floor lies below the volume that catches a fall, so nothing lands on it before it is caught.
    t.dropDepth = data.GetFloat("scenery.drop_depth", t.dropDepth, ValueRange::Between(-kDeathY + 5, 200));
    // The walls stand clear of the platforms.
    t.chasmWidth =
        data.GetFloat("scenery.chasm_width", t.chasmWidth, ValueRange::Between(kPlatformWidth + 2, 60));
    t.lampSpacing = data.GetFloat("scenery.lamp_spacing", t.lampSpacing, ValueRange::Between(1, 20));
    return t;
}

}  // namespace ft
