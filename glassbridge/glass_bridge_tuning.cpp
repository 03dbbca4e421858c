/*
 * Lays the scene's data file over the built-in values: each number is read with its current value
 * as the fallback, and the row count, bot count and bot speeds are then held in range.
 */
#include "glassbridge/glass_bridge_tuning.hpp"

#include <algorithm>
#include <string>

#include "glassbridge/glass_bridge_scene.hpp"
#include "platform/config/data_file.hpp"

namespace ft {
namespace {

// A row's list: whole numbers 0 or 1 only, else the built-in list stands.
std::vector<int32_t> ReadFragileList(const DataFile& data, const std::string& key,
                                     std::vector<int32_t> fallback) {
    // A missing key and an empty list look the same here, and both keep the fallback.
    const std::vector<float> read = data.GetFloatArray(key, {});
    if (read.empty()) return fallback;
    std::vector<int32_t> list;
    for (float v : read) {
        // One bad value rejects the whole list: 0, 1, 2 is reported and dropped.
        if (v != 0.0f && v != 1.0f) {
            data.Report(key, "holds a value other than 0 (left) or 1 (right); the built-in list stands");
            return fallback;
        }
        list.push_back(static_cast<int32_t>(v));
    }
    return list;
}

}  // namespace

GlassBridgeTuning GlassBridgeTuning::Load() {
    GlassBridgeTuning t;
    const DataFile data = DataFile::LoadScene(kGlassBridgeSceneName);
    t.levelTime = data.GetFloatArray("levels.level_time", t.levelTime);
    t.rows = std::clamp(data.GetInt("bridge.rows", t.rows), 1, kMaxRows);
    // Filled separately because FragileTable still reads the built-in tables during the loop. With
    // 10 rows, the last two have no built-in table and fall back to an empty list.
    std::vector<std::vector<int32_t>> tables(static_cast<size_t>(t.rows));
    for (int row = 0; row < t.rows; ++row)
        tables[static_cast<size_t>(row)] =
            ReadFragileList(data, "fragile.row_" + std::to_string(row + 1), t.FragileTable(row));
    t.fragileByLevel = std::move(tables);
    t.bots = std::clamp(data.GetInt("bots.count", t.bots), 0, kMaxBots);
    t.botSpeed = std::max(data.GetFloat("bots.speed", t.botSpeed), 0.1f);
    t.botWalk = std::max(data.GetFloat("bots.walk", t.botWalk), 0.05f);
    t.navBots = NavBotTuning::Read(data);
    t.scenery = BridgeSceneryTuning::Read(data);
    return t;
}

// The reference points into this object or at the shared empty list, so use it only while the
// tuning lives unchanged.
const std::vector<int32_t>& GlassBridgeTuning::FragileTable(int row) const {
    static const std::vector<int32_t> kNone;
    return row >= 0 && row < static_cast<int>(fragileByLevel.size())
               ? fragileByLevel[static_cast<size_t>(row)]
               : kNone;
}

}  // namespace ft
