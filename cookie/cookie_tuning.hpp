#pragma once
// The designer-tuned numbers of the cookie scene, read from its data file.
#include <vector>

#include "cookie/cookie_cut.hpp"

namespace ft {

struct CookieTuning {
    std::vector<float> levelTime{60, 55, 50, 45, 40};
    CookieCutSettings cut;
    float thickness = 0.1f;
    float needleSeconds = 0.3f;

    // The scene's data file over the built-in values; a cut that could not be built is refused.
    static CookieTuning Load();
};

}  // namespace ft
