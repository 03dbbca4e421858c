#pragma once
// The designer-tuned numbers of the bridge's navigating bots, read from the bridge's data file.

namespace ft {

struct NavBotTuning {
    int count = 2;
    float speed = 1.8f;  // walking, units per second
    float acceleration = 8.0f;
    float radius = 0.3f;
    // The widest gap the mesh links for a jump, and how high the jump rises above it.
    float jumpDistance = 2.5f;
    float jumpHeight = 0.8f;

    static constexpr int kMaxCount = 20;

    // The bridge's data file over the built-in values.
    static NavBotTuning Load();
};

}  // namespace ft
