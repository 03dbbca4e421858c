#pragma once
// Lighting and sky of the scene being shown; a scene builder sets them, Reset() returns the defaults.
#include <memory>
#include <string>

#include "platform/core/math.hpp"

namespace ft {

// A sky painted as a vertical gradient: bottom below the horizon, horizon at eye level, top overhead.
struct SkyMaterial {
    std::string name;
    Color top{0.25f, 0.45f, 0.85f, 1.0f};
    Color horizon{0.75f, 0.85f, 0.95f, 1.0f};
    Color bottom{0.35f, 0.35f, 0.38f, 1.0f};
};

using SkyMaterialPtr = std::shared_ptr<SkyMaterial>;

inline SkyMaterialPtr MakeSky(Color top, Color horizon, Color bottom, std::string name = {}) {
    return std::make_shared<SkyMaterial>(SkyMaterial{std::move(name), top, horizon, bottom});
}

// How what the frames cost moves the sun's shadow between its levels (ShadowGovernor). Frames are judged
// in windows of windowFrames: a window with missesToStepDown frames whose work took longer than
// frameBudgetMs steps the shadow down one level (full, reduced, near, off); calmWindowsToStepUp windows in
// a row without such a frame, whose mean stays under headroom times the budget, step it back up one. A step
// up that is followed by a step down within confirmWindows doubles the calm windows wanted before the next
// try at that level, up to maxCalmWindows, so that a level the machine cannot hold is tried ever more rarely.
// A level that failed is tried again only once the frames one level below cost retryGain of the budget less
// than they did right after it failed (the crowd thinned, the view changed), or after maxCalmWindows calm
// windows: at the same cost it would fail again, and each try costs a window of missed frames. A level just
// stepped into is on trial, after a step up until it is confirmed, after a step down until it has held a
// window: trialMissesToStepDown frames over the budget take it down. A try that has missed once has told
// what it costs, a fall that still misses has not gone far enough, and every further miss is a stutter the
// player sees.
struct ShadowBudget {
    float frameBudgetMs = 16.7f;  // a 60 Hz display
    int windowFrames = 60;
    int missesToStepDown = 2;
    int trialMissesToStepDown = 1;
    float headroom = 0.8f;
    int calmWindowsToStepUp = 3;
    int confirmWindows = 3;
    int maxCalmWindows = 48;
    float retryGain = 0.1f;
};

// The sun's shadow: one map over the view's nearest distance metres, where a runner's shadow is still large
// on the screen; only the casters in the map's box are drawn into it. The full level draws that map; the
// reduced level covers the nearer reducedDistance metres at the smaller size without the smallest casters;
// the near level the same map over nearDistance metres only, cast by the larger pieces alone (a runner's
// body without its limbs), since a crowd packed near the camera would otherwise cast as much there as over
// the reduced map's metres. Whatever the level, the map never draws more than casterBudget casters, since
// drawing a crowd a second time would cost the frame rate: past it, the full map falls to the reduced one
// and the distance halves until the casters fit; when it would fall under shortestDistance the frame goes
// without shadows. A software rasterizer fills every texel of the map each frame, hence its small size.
struct ShadowSettings {
    bool enabled = true;
    float distance = 35.0f;
    float casterReach = 40.0f;  // how far toward the sun, beyond the view, casters still count
    int mapSize = 512;
    int reducedMapSize = 256;
    float reducedDistance = 18.0f;
    float nearDistance = 9.0f;
    float shortestDistance = 4.0f;
    int casterBudget = 1500;
    // Casters less than this many metres across leave the reduced map, and the near one.
    float reducedMinCaster = 0.3f;
    float nearMinCaster = 0.6f;
    ShadowBudget budget;
};

// Distances here are in metres; unitsPerMetre says how long a metre is in the scene's own units.
struct RenderSettings {
    static inline float unitsPerMetre = 1.0f;
    // Ambient light from the sky on faces turned up; faces turned down get groundShare of it, the
    // light the ground throws back.
    static inline Color ambientColor{0.45f, 0.45f, 0.5f, 1.0f};
    static inline float groundShare = 0.55f;
    // Distance haze toward the sky's horizon colour (the background colour without a sky).
    static inline float fogDensity = 0.006f;
    // Null: the main camera's background colour fills the view.
    static inline SkyMaterialPtr skybox;
    static inline ShadowSettings shadows;

    static void Reset() {
        unitsPerMetre = 1.0f;
        ambientColor = Color{0.45f, 0.45f, 0.5f, 1.0f};
        groundShare = 0.55f;
        fogDensity = 0.006f;
        skybox.reset();
        shadows = {};
    }
};

}  // namespace ft
