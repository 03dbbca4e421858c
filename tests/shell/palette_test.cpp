// The go and stop colours read apart by lightness alone, for normal vision and for the three common
// kinds of colour blindness (full-strength simulations after Machado, Oliveira and Fernandes, 2009).
#include "shell/palette.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace ft {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
    const char* name;
    Matrix m;
};

constexpr Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protan",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deutan",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritan",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE L* of the colour as the vision sees it.
double Lightness(Color c, const Matrix& m) {
    const std::array<double, 3> rgb{Linear(c.r), Linear(c.g), Linear(c.b)};
    std::array<double, 3> seen{};
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

TEST(PaletteTest, GoAndStopDifferInLightnessForEveryCommonVision) {
    constexpr double kLeast = 30;  // L* apart: plainly two greys, not two shades of one
    for (const Vision& v : kVisions) {
        const double go = Lightness(palette::kGo, v.m), stop = Lightness(palette::kStop, v.m);
        EXPECT_GE(go - stop, kLeast) << v.name << ": go L* " << go << ", stop L* " << stop;
    }
}

}  // namespace
}  // namespace ft
