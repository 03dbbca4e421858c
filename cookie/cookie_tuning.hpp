#pragma once
// The designer-tuned numbers of the cookie scene, read from its data file.
#include <vector>

#include "cookie/cookie_cut.hpp"

namespace ft {

// Colours and size of the tin and the hall round it: the low table it stands on, the cloth under it,
// the floor.
struct CookieScenery {
    Color tin{0.55f, 0.57f, 0.62f, 1};
    Color table{0.62f, 0.40f, 0.24f, 1};
    Color cloth{0.80f, 0.22f, 0.26f, 1};
    Color floor{0.36f, 0.62f, 0.58f, 1};
    Color grout{0.24f, 0.44f, 0.42f, 1};
    float tableRadius = 2.6f;  // never under the tin's own size
};

struct CookieTuning {
    std::vector<float> levelTime{60, 55, 50, 45, 40};
    CookieCutSettings cut;
    float thickness = 0.1f;
    float needleSeconds = 0.3f;
    CookieScenery scenery;

    // The scene's data file over the built-in values; a cut that could not be built is refused.
    static CookieTuning Load();
};

}  // namespace ft
