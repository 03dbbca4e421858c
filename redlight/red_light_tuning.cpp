/*
 * Lays the scene's data file over the values that a default-constructed RedLightTuning already
 * holds, handing each read the built-in value and an accepted range. The walk and stop tables go
 * through locals first, because they are accepted or refused as a pair.
 */
#include "redlight/red_light_tuning.hpp"

#include "dressing/scenery_color.hpp"
#include "platform/config/data_file.hpp"
#include "redlight/red_light_scene.hpp"

namespace ft {
namespace {

RedLightScenery LoadScenery(const DataFile& data) {
    RedLightScenery s;
    s.wall = ReadSceneryColor(data, "scenery.wall_color", s.wall);
    s.band = ReadSceneryColor(data, "scenery.band_color", s.band);
    s.seat = ReadSceneryColor(data, "scenery.seat_color", s.seat);
    s.crowd = ReadSceneryColor(data, "scenery.crowd_color", s.crowd);
    s.sand = ReadSceneryColor(data, "scenery.sand_color", s.sand);
    // Zero tiers is within the range, so code that builds the stands must cope with none.
    s.standTiers = data.GetInt("scenery.stand_tiers", s.standTiers, ValueRange::NonNegative(12));
    s.standStep = data.GetFloat("scenery.stand_step", s.standStep, ValueRange::Between(0.5, 4));
    return s;
}

}  // namespace

RedLightTuning RedLightTuning::Load() {
    RedLightTuning t;
    const DataFile data = DataFile::LoadScene(kRedLightSceneName);
    // No phase may be empty or the cycle would never wait.
    const std::vector<float> walk = data.GetFloatArray("doll.walk_time", t.walkTime, ValueRange::Seconds());
    const std::vector<float> stop = data.GetFloatArray("doll.stop_time", t.stopTime, ValueRange::Seconds());
    // Every green phase needs its red one.
    if (stop.size() >= walk.size()) {
        // A file with five walk times and no stop times gets the four built-in stop times here; 4
        // is less than 5, so both tables stay built-in. Surplus stop times are accepted.
        t.walkTime = walk;
        t.stopTime = stop;
    } else {
        data.Report("doll.stop_time", "needs an entry for every walk_time entry; the built-in tables stand");
    }
    t.levelTime = data.GetFloatArray("levels.level_time", t.levelTime, ValueRange::Seconds());
    // minutes * 60 is the time of a level past the table's end.
    t.minutes = data.GetFloat("levels.minutes", t.minutes, ValueRange::Positive(5999.0 / 60));
    // At the limit of 1000 the last row is row 35, at z = -54.5, still in front of the back wall
    // at -60.
    t.bots = data.GetInt("runners.bots", t.bots, ValueRange::NonNegative(1000));
    t.botSpeed = data.GetFloat("runners.bot_speed", t.botSpeed, ValueRange::NonNegative(50));
    t.scenery = LoadScenery(data);
    return t;
}

}  // namespace ft
