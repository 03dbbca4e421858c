/*
 * Lays the data file's scenery values over the struct's defaults: every read passes the present
 * value as its fallback, so a file may give just the keys it changes.
 */
#include "tugofwar/tug_war_scenery_tuning.hpp"

#include <string>

#include "dressing/scenery_color.hpp"
#include "platform/config/data_file.hpp"

namespace ft {
namespace {

TugWarSetLook ReadSet(const DataFile& data, const std::string& table, TugWarSetLook s) {
    s.ground = ReadSceneryColor(data, table + ".ground_color", s.ground);
    s.dressing = ReadSceneryColor(data, table + ".dressing_color", s.dressing);
    s.accent = ReadSceneryColor(data, table + ".accent_color", s.accent);
    s.skyTop = ReadSceneryColor(data, table + ".sky_top", s.skyTop);
    s.skyHorizon = ReadSceneryColor(data, table + ".sky_horizon", s.skyHorizon);
    return s;
}

}  // namespace

TugWarSceneryTuning TugWarSceneryTuning::Read(const DataFile& data) {
    TugWarSceneryTuning t;
    t.stone = ReadSceneryColor(data, "scenery.stone_color", t.stone);
    t.grout = ReadSceneryColor(data, "scenery.grout_color", t.grout);
    t.pit = ReadSceneryColor(data, "scenery.pit_color", t.pit);
    // The index forms the table name, so sets[1] reads keys such as "scenery_1.ground_color".
    for (size_t i = 0; i < t.sets.size(); ++i)
        t.sets[i] = ReadSet(data, "scenery_" + std::to_string(i), t.sets[i]);
    // Zero is allowed, and BuildStands then builds no stands at all.
    t.standTiers = data.GetInt("scenery_0.stand_tiers", t.standTiers, ValueRange::NonNegative(12));
    t.standStep = data.GetFloat("scenery_0.stand_step", t.standStep, ValueRange::Between(50, 300));
    // The lower bound matters beyond looks: BuildPillars advances its loop by this spacing, so it
    // has to stay positive.
    t.pillarSpacing =
        data.GetFloat("scenery_1.pillar_spacing", t.pillarSpacing, ValueRange::Between(200, 2000));
    return t;
}

}  // namespace ft
