/*
 * Overlays the scene's data file on the built-in values. A default-constructed settings object
 * supplies the fallback for each read, so a missing key leaves that one value as built in. Most
 * numbers carry their own permitted range; the level times are checked as a whole table, and the
 * shape's limits depend on the cookie radius read before it.
 */
#include "cookie/cookie_tuning.hpp"

#include <algorithm>

#include "cookie/cookie_scene.hpp"
#include "dressing/scenery_color.hpp"
#include "platform/config/data_file.hpp"

namespace ft {
namespace {

// The struct's own member values serve as fallbacks, so a bad colour entry costs only that colour
// and the others are still taken from the file.
CookieScenery ReadScenery(const DataFile& data) {
    CookieScenery s;
    s.tin = ReadSceneryColor(data, "scenery.tin_color", s.tin);
    s.table = ReadSceneryColor(data, "scenery.table_color", s.table);
    s.cloth = ReadSceneryColor(data, "scenery.cloth_color", s.cloth);
    s.floor = ReadSceneryColor(data, "scenery.floor_color", s.floor);
    s.grout = ReadSceneryColor(data, "scenery.grout_color", s.grout);
    // Past 2.7 the table would reach the kneeling player.
    s.tableRadius = data.GetFloat("scenery.table_radius", s.tableRadius, ValueRange::Between(1.0f, 2.7f));
    return s;
}

}  // namespace

CookieTuning CookieTuning::Load() {
    CookieTuning t;
    const DataFile data = DataFile::LoadScene(kCookieSceneName);
    const std::vector<float> times = data.GetFloatArray("levels.level_time", t.levelTime);
    // A level without time would catch the player on the first frame of play.
    if (std::all_of(times.begin(), times.end(), [](float s) { return s > 0; }))
        t.levelTime = times;
    else
        data.Report("levels.level_time", "needs positive seconds in every entry; the built-in table stands");
    // Must be read before the shape size, whose range is computed from the radius now held in t.
    t.cut.radius = data.GetFloat("cookie.radius", t.cut.radius, ValueRange::Between(0.3f, 5.0f));
    t.thickness = data.GetFloat("cookie.thickness", t.thickness, ValueRange::Between(0.02f, 0.5f));
    // The shape must leave room for the carve pieces between it and the rim.
    t.cut.shapeSize = data.GetFloat("cookie.shape_size", t.cut.shapeSize,
                                    ValueRange::Between(0.1f * t.cut.radius, 0.8f * t.cut.radius));
    t.cut.carveSectors = data.GetInt("pieces.carve_sectors", t.cut.carveSectors, ValueRange::Between(3, 64));
    t.cut.carveBands = data.GetInt("pieces.carve_bands", t.cut.carveBands, ValueRange::Between(1, 6));
    t.cut.shapePieces = data.GetInt("pieces.shape_pieces", t.cut.shapePieces, ValueRange::Between(2, 32));
    t.needleSeconds = data.GetFloat("needle.show_seconds", t.needleSeconds, ValueRange::Between(0.05f, 3.0f));
    t.scenery = ReadScenery(data);
    return t;
}

}  // namespace ft
