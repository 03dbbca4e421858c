#include "glassbridge/nav_bot_tuning.hpp"

#include <algorithm>

#include "platform/config/data_file.hpp"

namespace ft {

NavBotTuning NavBotTuning::Read(const DataFile& data) {
    NavBotTuning t;
    t.count = std::clamp(data.GetInt("nav_bots.count", t.count), 0, kMaxCount);
    t.speed = std::max(data.GetFloat("nav_bots.speed", t.speed), 0.1f);
    t.acceleration = std::max(data.GetFloat("nav_bots.acceleration", t.acceleration), 0.5f);
    // Wider than about half a panel, a bot would find no room to stand on one.
    t.radius = std::clamp(data.GetFloat("nav_bots.radius", t.radius), 0.1f, 0.6f);
    t.jumpDistance = std::clamp(data.GetFloat("nav_bots.jump_distance", t.jumpDistance), 0.5f, 3.5f);
    t.jumpHeight = std::clamp(data.GetFloat("nav_bots.jump_height", t.jumpHeight), 0.0f, 3.0f);
    return t;
}

}  // namespace ft
