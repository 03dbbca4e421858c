#pragma once
// The designer-tuned numbers of the bridge's navigating bots, part of the bridge's tuning.

namespace ft {

class DataFile;

struct NavBotTuning {
    int count = 2;
    float speed = 1.8f;  // walking, units per second
    float acceleration = 8.0f;
    float radius = 0.3f;
    // The widest gap the mesh links for a jump, and how high the jump rises above it.
    float jumpDistance = 2.5f;
    float jumpHeight = 0.8f;

    static constexpr int kMaxCount = 20;

    // The [nav_bots] table of the bridge's data file over the built-in values.
    static NavBotTuning Read(const DataFile& data);
};

}  // namespace ft
