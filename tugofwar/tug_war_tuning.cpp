#include "tugofwar/tug_war_tuning.hpp"

#include <algorithm>

#include "platform/config/data_file.hpp"
#include "tugofwar/tug_war_game_manager.hpp"

namespace ft {
namespace {

// A positive length, or the built-in one with a message.
float PositiveLength(const DataFile& data, const char* key, float fallback) {
    const float value = data.GetFloat(key, fallback);
    if (value > 0) return value;
    data.Report(key, "must be above 0; the built-in value stands");
    return fallback;
}

// A particle index that has a particle after it, or the built-in one with a message.
int CutPoint(const DataFile& data, const char* key, int fallback, int particles) {
    const int value = data.GetInt(key, fallback);
    if (value >= 0 && value < particles - 1) return value;
    data.Report(key, "must name a particle before the rope's last one; the built-in value stands");
    return std::clamp(fallback, 0, particles - 2);
}

// Four band edges from the top down, or the built-in ones with a message.
std::array<float, 4> PowerBands(const DataFile& data, const std::array<float, 4>& fallback) {
    const std::vector<float> edges =
        data.GetFloatArray("slider.power_bands", {fallback.begin(), fallback.end()});
    if (edges.size() == 4 && std::is_sorted(edges.rbegin(), edges.rend()) &&
        std::adjacent_find(edges.begin(), edges.end()) == edges.end())
        return {edges[0], edges[1], edges[2], edges[3]};
    data.Report("slider.power_bands", "needs four edges from the highest down; the built-in bands stand");
    return fallback;
}

}  // namespace

TugWarTuning TugWarTuning::Load() {
    TugWarTuning t;
    const DataFile data = DataFile::LoadScene(kTugWarSceneName);
    t.levelTime = data.GetFloatArray("match.level_time", t.levelTime);
    t.overtime = std::max(0.0f, data.GetFloat("match.overtime", t.overtime));
    const float step = data.GetFloat("rope.move_val", t.moveVal);
    // A rope that never moves would leave a match nobody can win or lose by pulling.
    if (step != 0)
        t.moveVal = step;
    else
        data.Report("rope.move_val",
                    "must not be 0, or the rope could not move without taps; the built-in step stands");
    t.tapWindow = std::max(0.0f, data.GetFloat("slider.tap_window", t.tapWindow));
    t.powerBands = PowerBands(data, t.powerBands);
    t.startRedVal = data.GetFloat("slider.strain_above", t.startRedVal);
    t.endRedOffset = data.GetFloat("slider.strain_offset", t.endRedOffset);
    t.playerSlots = std::clamp(data.GetInt("teams.player_slots", t.playerSlots), 1, 12);
    t.opponents = std::clamp(data.GetInt("teams.opponents", t.opponents), 1, 12);
    t.defaultSlots = std::clamp(data.GetInt("teams.default_slots", t.defaultSlots), 0, t.playerSlots);
    t.memberSpacing = PositiveLength(data, "teams.spacing", t.memberSpacing);
    t.frontDistance = PositiveLength(data, "teams.front_distance", t.frontDistance);
    t.pitWidth = PositiveLength(data, "stage.pit_width", t.pitWidth);
    t.ropeParticles = std::clamp(data.GetInt("rope.particles", t.ropeParticles), 8, 256);
    t.winPoint = CutPoint(data, "rope.win_point", t.winPoint, t.ropeParticles);
    t.losePoint = CutPoint(data, "rope.lose_point", t.losePoint, t.ropeParticles);
    t.scenery = TugWarSceneryTuning::Read(data);
    return t;
}

}  // namespace ft
