#include "redlight/red_light_tuning.hpp"

#include <algorithm>

#include "platform/config/data_file.hpp"
#include "redlight/red_light_scene.hpp"

namespace ft {

RedLightTuning RedLightTuning::Load() {
    RedLightTuning t;
    const DataFile data = DataFile::LoadScene(kRedLightSceneName);
    const std::vector<float> walk = data.GetFloatArray("doll.walk_time", t.walkTime);
    const std::vector<float> stop = data.GetFloatArray("doll.stop_time", t.stopTime);
    const auto positive = [](float s) { return s > 0; };
    // Every green phase needs its red one, and no phase may be empty or the cycle would never wait.
    if (stop.size() >= walk.size() && std::all_of(walk.begin(), walk.end(), positive) &&
        std::all_of(stop.begin(), stop.end(), positive)) {
        t.walkTime = walk;
        t.stopTime = stop;
    } else {
        data.Report("doll.stop_time",
                    "needs a positive entry for every walk_time entry; the built-in tables stand");
    }
    t.levelTime = data.GetFloatArray("levels.level_time", t.levelTime);
    t.minutes = data.GetFloat("levels.minutes", t.minutes);
    t.bots = std::clamp(data.GetInt("runners.bots", t.bots), 0, 1000);
    t.botSpeed = data.GetFloat("runners.bot_speed", t.botSpeed);
    return t;
}

}  // namespace ft
