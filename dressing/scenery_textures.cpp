/*
 * Paints textures in code, each from a function that maps a pixel's coordinates to a colour. Hash
 * and SmoothNoise supply repeatable variation, Shade and Mix turn it into colour, and ToPixel
 * converts the result to bytes last. PatternedMaterial then puts a finished texture on a material.
 * Nothing is shared between calls, so equal colours give equal pixels.
 */
#include "dressing/scenery_textures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace ft {
namespace {

// The patterns divide this by 2, 4 and 8 and the noise by cells of 4, 8 and 16; a size these do
// not divide would break the match at the edges.
constexpr int kSize = 64;
using Pixel = std::array<uint8_t, 4>;

uint8_t Byte(float v) {
    // Clamping here lets the painters shade past 1 freely; without it a bright value would not fit
    // the byte.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Pixel ToPixel(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Alpha is left alone, so shading never changes how transparent a colour is.
Color Shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A fixed pseudo-random number in [0, 1) for a cell: the same pattern on every run.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic is needed: these products overflow by design, and signed overflow would
    // be undefined.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 16 bits, so the largest result is 65535 / 65536, just under 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

// Noise smoothed over cells of `cell` pixels, wrapping at the texture's edge.
float SmoothNoise(int x, int y, int cell, int seed) {
    const int cells = kSize / cell;
    const float fx = static_cast<float>(x) / cell, fy = static_cast<float>(y) / cell;
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const float tx = fx - x0, ty = fy - y0;
    // The remainder joins the last cell to the first: with cell 8, x = 63 blends column 7 with
    // column 8 % 8 = 0. The cell size must divide kSize.
    auto at = [&](int cx, int cy) { return Hash(cx % cells, cy % cells, seed); };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

// A crowd in one colour reads as a wall: figures take the colour, its channels turned round, or a
// paler shade of it.
Color Shirt(Color base, int figure) {
    // For a base of (0.8, 0.2, 0.1), figure 1 wears (0.2, 0.1, 0.8), figure 3 (0.1, 0.8, 0.2) and
    // figure 2 the paler (0.92, 0.68, 0.64).
    switch (figure % 4) {
        case 1:
            return {base.g, base.b, base.r, 1};
        case 2:
            return Mix(base, Color::White(), 0.6f);
        case 3:
            return {base.b, base.r, base.g, 1};
        default:
            return base;
    }
}

// How close (x, y) lies to the nearest repeat edge, 0 on it, in pixels.
int EdgeDistance(int v) {
    // Works on one coordinate at a time: 0 and 63 both give 0. For the distance to any edge, take
    // the smaller of the x and y results.
    return std::min(v, kSize - 1 - v);
}

}  // namespace

MaterialPtr PatternedMaterial(TexturePtr texture, const char* name) {
    // White, so the texture's colours are not tinted by the material.
    MaterialPtr m = MakeMaterial(Color::White(), name);
    m->mainTexture = std::move(texture);
    return m;
}

TexturePtr PaintedWallTexture(Color wall, Color band) {
    return MakeTexture("PaintedWall", kSize, kSize, [=](int x, int y) {
        const float grime = 0.94f + 0.06f * SmoothNoise(x, y, 8, 1);
        const bool seam = EdgeDistance(x) == 0;
        // Rows 53 to 63 form the skirting and row 52 the lighter trim, so larger y is lower on the
        // wall.
        const bool skirting = y >= kSize * 5 / 6;
        const bool trim = y == kSize * 5 / 6 - 1;
        Color c = skirting ? band : wall;
        if (trim) c = Shade(band, 1.25f);
        // Applied after the trim so that the seam darkens wall, trim and skirting alike. Columns 0
        // and 63 meet when the texture repeats, making a line two pixels wide.
        if (seam) c = Shade(c, 0.82f);
        return ToPixel(Shade(c, grime));
    });
}

TexturePtr CrowdTexture(Color seat, Color shirt) {
    constexpr int kFigures = 4;
    constexpr int kWidth = kSize / kFigures;
    const Color skin{0.93f, 0.76f, 0.62f, 1}, hair{0.15f, 0.11f, 0.09f, 1};
    return MakeTexture("Crowd", kSize, kSize, [=](int x, int y) {
        const int figure = x / kWidth;
        // Offset from the middle of a figure's 16 columns, running from -7.5 to 7.5; the half
        // pixel keeps the figure symmetrical.
        const float dx = static_cast<float>(x % kWidth) - kWidth / 2.0f + 0.5f;
        const float fy = static_cast<float>(y);
        Color c = y > kSize * 3 / 4 ? seat : Shade(seat, 0.8f);
        // Shoulders and body, rounded at the top.
        const float bodyTop = kSize * 0.42f;
        // The second test trims the corners: row 27 reaches 3.5 pixels either side of the middle,
        // row 28 already the full 5.5.
        if (fy >= bodyTop && std::abs(dx) < kWidth * 0.36f &&
            (fy - bodyTop) * 1.6f + 1 >= std::abs(dx) - kWidth * 0.2f)
            c = Shade(Shirt(shirt, figure), 0.8f + 0.3f * Hash(figure, 0, 7));
        const float hx = dx, hy = fy - kSize * 0.3f;
        const float head = kWidth * 0.24f;
        // The head is a circle of radius 3.84 round row 19.2; rows up to 18 are hair and the rest
        // skin. Hashing by figure gives one skin tone to the whole head.
        if (hx * hx + hy * hy < head * head)
            c = hy < -head * 0.3f ? hair : Shade(skin, 0.85f + 0.2f * Hash(figure, 1, 7));
        return ToPixel(c);
    });
}

TexturePtr SpeckleTexture(Color base, float strength) {
    return MakeTexture("Speckle", kSize, kSize, [=](int x, int y) {
        // Each noise has 0.5 taken off so it lightens as much as it darkens and the base colour
        // stays the average. The weights sum to 1.15, so a strength of 0.2 keeps the factor within
        // about 0.885 to 1.115.
        const float broad = SmoothNoise(x, y, 16, 3) - 0.5f;
        const float fine = SmoothNoise(x, y, 4, 5) - 0.5f;
        const float grain = Hash(x, y, 9) - 0.5f;
        return ToPixel(Shade(base, 1 + strength * (0.6f * broad + 0.3f * fine + 0.25f * grain)));
    });
}

TexturePtr PlankTexture(Color wood) {
    constexpr int kPlank = kSize / 4;
    return MakeTexture("Planks", kSize, kSize, [=](int x, int y) {
        const int plank = y / kPlank;
        const float tone = 0.88f + 0.18f * Hash(plank, 0, 11);
        // x enters only through the wrapping noise, so the grain joins up at the left and right
        // edges; the plank term shifts the wave so neighbouring planks differ.
        const float grain =
            0.06f * std::sin(static_cast<float>(y) * 1.7f + 3 * SmoothNoise(x, y, 16, 13) + plank * 2.0f);
        // The first row of each 16-pixel plank is the dark gap: rows 0, 16, 32 and 48.
        const bool gap = y % kPlank == 0;
        return ToPixel(Shade(wood, gap ? 0.6f : tone + grain));
    });
}

TexturePtr TileTexture(Color tile, Color grout) {
    constexpr int kTile = kSize / 2;
    return MakeTexture("Tiles", kSize, kSize, [=](int x, int y) {
        // Only the first row and column of a tile are grout; the next tile supplies the line on
        // the far side, so repeats do not double it.
        const bool line = x % kTile == 0 || y % kTile == 0;
        const float tone =
            0.92f + 0.12f * Hash(x / kTile, y / kTile, 17) + 0.05f * (SmoothNoise(x, y, 8, 19) - 0.5f);
        return ToPixel(line ? grout : Shade(tile, tone));
    });
}

TexturePtr TinTexture(Color metal) {
    constexpr int kTinSize = 128;  // seen large: the tin fills the view
    auto tin = std::make_shared<Texture>(*MakeTexture("Tin", kTinSize, kTinSize, [=](int x, int y) {
        const float half = kTinSize / 2.0f;
        // Maps pixel centres to about -1 to 1, so r is 1 at the middle of each side and larger in
        // the corners.
        const float dx = (static_cast<float>(x) + 0.5f - half) / half,
                    dy = (static_cast<float>(y) + 0.5f - half) / half;
        const float r = std::sqrt(dx * dx + dy * dy);
        // A soft band that is 1 at radius `at` and fades to about 0.37 one width away; the dark
        // one at 0.86 beside the light one at 0.9 suggests a raised rim.
        auto ring = [r](float at, float width) { return std::exp(-std::pow((r - at) / width, 2.0f)); };
        const float tone = 1 + 0.03f * std::sin(r * 40) - 0.22f * ring(0.86f, 0.02f) +
                           0.15f * ring(0.9f, 0.02f) - 0.1f * ring(0.3f, 0.01f);
        const float sheen = 0.08f * std::exp(-std::pow((dx - dy) / 0.35f, 2.0f));
        return ToPixel(Mix(Shade(metal, tone), Color::White(), sheen));
    }));
    // Set on the copy made above; clamping keeps the opposite edge from bleeding in at the border.
    tin->wrap = TextureWrap::Clamp;
    return tin;
}

TexturePtr GinghamTexture(Color check) {
    constexpr int kBand = kSize / 8;
    return MakeTexture("Gingham", kSize, kSize, [=](int x, int y) {
        // 0, 1 or 2 coloured bands cross at a pixel, giving 0, 45 or 90 percent of the check
        // colour, as woven threads would.
        const int bands = (x / kBand) % 2 + (y / kBand) % 2;
        return ToPixel(Mix(Color::White(), check, 0.45f * static_cast<float>(bands)));
    });
}

TexturePtr StripeTexture(Color a, Color b) {
    // Each stripe spans 16 pixels along an axis; a light and dark pair takes 32, which divides 64,
    // so the diagonals continue across repeats.
    return MakeTexture("Stripes", kSize, kSize,
                       [=](int x, int y) { return ToPixel(((x + y) / (kSize / 4)) % 2 == 0 ? a : b); });
}

TexturePtr GlassTexture(Color tint) {
    return MakeTexture("Glass", kSize, kSize, [=](int x, int y) {
        const int edge = std::min(EdgeDistance(x), EdgeDistance(y));
        // Two diagonal streaks where the light catches the sheet.
        const float d = static_cast<float>((x + y) % kSize);
        const float streak = std::max(std::exp(-std::pow((d - 20) / 3.0f, 2.0f)),
                                      0.6f * std::exp(-std::pow((d - 30) / 1.5f, 2.0f)));
        Color c = Mix(tint, Color::White(), 0.8f * streak);
        // The streak is also more opaque: a tint alpha of 0.3 rises to 0.72 at the brightest
        // point.
        c.a = tint.a + (1 - tint.a) * 0.6f * streak;
        // Comes last so that the two-pixel border replaces both tint and streaks.
        if (edge < 2) c = {0.85f, 0.97f, 1.0f, 0.95f};
        return ToPixel(c);
    });
}

}  // namespace ft
