#pragma once
// Game time, owned by the World's frame loop; components read it, only the loop and tests write it.

namespace ft {

struct Time {
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0.0f;          // scaled; the fixed step inside FixedUpdate
    static inline float unscaledDeltaTime = 0.0f;  // clamped real frame time
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline double time = 0.0;          // scaled game time since start
    static inline double unscaledTime = 0.0;  // real time since start
    static inline long frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset() {
        timeScale = 1.0f;
        deltaTime = unscaledDeltaTime = 0.0f;
        time = unscaledTime = 0.0;
        frameCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace ft
