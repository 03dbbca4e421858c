/*
 * Paints icons into RGBA sprites by testing sample points against shapes. Each Make function hands
 * Cached a key and a painting function, which runs only when the key is new. Paint asks an inside
 * test about 16 points per pixel and turns the hits into alpha; PaintUnit wraps it for icons laid
 * out on a unit square. The shape tests keep no state, so icons combine them freely with and, or
 * and not. The cache is one static map without a lock, so calls must not overlap on different
 * threads.
 */
#include "platform/ui/sprite_painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <span>
#include <string>

namespace ft {
namespace {

constexpr int kSamples = 4;  // per axis: 16 samples a pixel is smooth enough for icons

int ClampSize(int size) {
    return std::clamp(size, 1, kMaxSpriteSize);
}

uint8_t ToByte(float v) {
    // Clamping comes first because a component above 1 would not fit the byte. Halves round up:
    // 0.5 * 255 = 127.5 becomes 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Paints a shape given as an inside test on pixel coordinates (centre of pixel (0,0) at (0.5,0.5)).
template <class Inside>
SpritePtr Paint(std::string name, int width, int height, Color color, Inside inside) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = ClampSize(width);
    sprite->height = ClampSize(height);
    // The cast makes the whole product size_t. The largest sprite takes 2048 * 2048 * 4 = 16777216
    // bytes.
    sprite->rgba.resize(static_cast<size_t>(sprite->width) * sprite->height * 4);
    for (int y = 0; y < sprite->height; ++y) {
        for (int x = 0; x < sprite->width; ++x) {
            int covered = 0;
            // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on both axes, evenly
            // spread and clear of its edges.
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    covered += inside(Vec2(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples)) ? 1 : 0;
            uint8_t* px = &sprite->rgba[(static_cast<size_t>(y) * sprite->width + x) * 4];
            // The colour is written even where nothing is covered, and is not multiplied by alpha,
            // as Sprite expects.
            px[0] = ToByte(color.r);
            px[1] = ToByte(color.g);
            px[2] = ToByte(color.b);
            // An opaque colour with 8 of 16 samples inside gets alpha 0.5, stored as 128.
            px[3] = ToByte(color.a * static_cast<float>(covered) / (kSamples * kSamples));
        }
    }
    return sprite;
}

// Painted sprites are immutable and shared, so every scene build reuses the ones painted before:
// a key of the painter's name and every argument finds them.
template <class PaintFn>
SpritePtr Cached(std::string_view name, std::initializer_list<float> args, Color color, PaintFn paint) {
    static std::map<std::string, SpritePtr, std::less<>> cache;
    // Whatever changes the pixels must be in the name, args or colour, or two different sprites
    // would share one entry. Numbers are written with six decimals, so smaller differences are
    // lost. Sizes usually arrive unclamped: 0 and 1 get separate entries with equal pixels.
    std::string key(name);
    for (float a : args) key += ' ' + std::to_string(a);
    for (float c : {color.r, color.g, color.b, color.a}) key += ' ' + std::to_string(c);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    SpritePtr sprite = paint();
    // The map's own pointer keeps the sprite alive after the last caller drops it, and entries are
    // not removed.
    cache.emplace(std::move(key), sprite);
    return sprite;
}

// Icons are drawn on a unit square, (0,0) top-left; this maps a pixel sample into it.
template <class Inside>
SpritePtr PaintUnit(std::string name, int size, Color color, Inside inside) {
    // This must be the clamped size that Paint uses, or the samples would not span 0 to 1. At size
    // 64, x = 32.125 maps to about 0.502.
    const float s = static_cast<float>(ClampSize(size));
    return Paint(std::move(name), size, size, color, [&](Vec2 p) { return inside(p / s); });
}

bool InPolygon(Vec2 p, std::span<const Vec2> poly) {
    bool in = false;
    // Even-odd rule: each edge crossed by a ray going right from p flips the answer. j trails i
    // and starts at the last point, which closes the outline.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // The first test skips horizontal edges, so the division is never by zero. Its strict
        // comparison also counts a corner level with p once when the outline passes through it,
        // not twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // Clamping t to the segment is what makes strokes round-capped. a and b must differ, as their
    // squared distance is the divisor.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

bool InRoundedBox(Vec2 p, Vec2 lo, Vec2 hi, float radius) {
    const Vec2 centre = (lo + hi) * 0.5f;
    const Vec2 half = (hi - lo) * 0.5f;
    radius = std::min({radius, half.x, half.y});
    // q measures p against the box shrunk by the radius, mirrored into one quarter. For a 10 by 10
    // box with radius 2, (9.5, 9.5) gives q = (1.5, 1.5), length 2.12, outside; (9.5, 5) gives
    // 1.5, inside. A negative radius acts as a sharp-cornered box.
    const Vec2 q = glm::abs(p - centre) - (half - Vec2(radius));
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) <= radius;
}

// A band between two radii, within halfAngle (radians) of the direction dir.
bool InArc(Vec2 p, Vec2 centre, float r0, float r1, Vec2 dir, float halfAngle) {
    const Vec2 d = p - centre;
    const float r = glm::length(d);
    // The dot product is r times the cosine of the angle to dir, so no arccosine is needed; dir
    // must have unit length.
    return r >= r0 && r <= r1 && glm::dot(d, dir) >= r * std::cos(halfAngle);
}

bool InCross(Vec2 p, Vec2 centre, float half, float thickness) {
    // half is the reach along each axis, so the diagonals span 2 * half, plus half the thickness
    // for the caps.
    const Vec2 a(half, half), b(half, -half);
    return DistanceToSegment(p, centre - a, centre + a) <= thickness * 0.5f ||
           DistanceToSegment(p, centre - b, centre + b) <= thickness * 0.5f;
}

bool InSpeakerBody(Vec2 p) {
    static constexpr std::array<Vec2, 6> kCone{
        {{0.12f, 0.38f}, {0.30f, 0.38f}, {0.52f, 0.18f}, {0.52f, 0.82f}, {0.30f, 0.62f}, {0.12f, 0.62f}}};
    return InPolygon(p, kCone);
}

bool InSpeakerWaves(Vec2 p) {
    // The arcs start far enough out to clear the cone: the inner band's ends lie near x = 0.59,
    // beyond the cone's edge at 0.52.
    constexpr Vec2 kCentre{0.50f, 0.5f};
    constexpr float kSpread = 0.8f;
    return InArc(p, kCentre, 0.13f, 0.19f, {1, 0}, kSpread) ||
           InArc(p, kCentre, 0.26f, 0.32f, {1, 0}, kSpread);
}

bool InPhone(Vec2 p) {
    const bool body = InRoundedBox(p, {0.34f, 0.14f}, {0.66f, 0.86f}, 0.06f);
    const bool screen = InRoundedBox(p, {0.39f, 0.22f}, {0.61f, 0.72f}, 0.02f);
    const bool button = glm::length(p - Vec2(0.5f, 0.79f)) <= 0.03f;
    // The screen and button are holes, so the background shows through them.
    return body && !screen && !button;
}

bool InPhoneWaves(Vec2 p) {
    // Even at its ends the inner band stays about 0.216 from the centre line, outside the body's
    // half-width of 0.16.
    constexpr Vec2 kCentre{0.5f, 0.5f};
    constexpr float kSpread = 0.45f;
    for (const Vec2 dir : {Vec2(1, 0), Vec2(-1, 0)})
        if (InArc(p, kCentre, 0.24f, 0.28f, dir, kSpread) || InArc(p, kCentre, 0.34f, 0.38f, dir, kSpread))
            return true;
    return false;
}

// A stroke of round-capped segments through the points, of the given thickness.
bool InStroke(Vec2 p, std::span<const Vec2> points, float thickness) {
    for (size_t i = 1; i < points.size(); ++i)
        if (DistanceToSegment(p, points[i - 1], points[i]) <= thickness * 0.5f) return true;
    return false;
}

bool InWalkingFigure(Vec2 p) {
    // Both legs start at the body's lower end and both arms at one shoulder point, so the strokes
    // overlap without gaps.
    constexpr float kLimb = 0.095f;
    static constexpr std::array<Vec2, 2> kBody{{{0.53f, 0.30f}, {0.46f, 0.58f}}};
    static constexpr std::array<Vec2, 3> kFrontLeg{{{0.46f, 0.58f}, {0.60f, 0.75f}, {0.64f, 0.92f}}};
    static constexpr std::array<Vec2, 3> kBackLeg{{{0.46f, 0.58f}, {0.36f, 0.76f}, {0.22f, 0.86f}}};
    static constexpr std::array<Vec2, 3> kFrontArm{{{0.52f, 0.36f}, {0.64f, 0.49f}, {0.76f, 0.45f}}};
    static constexpr std::array<Vec2, 3> kBackArm{{{0.52f, 0.36f}, {0.38f, 0.45f}, {0.32f, 0.58f}}};
    return glm::length(p - Vec2(0.58f, 0.16f)) <= 0.09f || InStroke(p, kBody, 0.12f) ||
           InStroke(p, kFrontLeg, kLimb) || InStroke(p, kBackLeg, kLimb) || InStroke(p, kFrontArm, kLimb) ||
           InStroke(p, kBackArm, kLimb);
}

bool InOpenHand(Vec2 p) {
    constexpr float kFinger = 0.11f;
    static constexpr std::array<Vec2, 4> kTips{
        {{0.34f, 0.22f}, {0.46f, 0.12f}, {0.58f, 0.14f}, {0.69f, 0.24f}}};
    // The fingers run down to y = 0.6, well into the palm that starts at 0.46, so they join it.
    for (const Vec2 tip : kTips) {
        const std::array<Vec2, 2> finger{tip, {tip.x, 0.6f}};
        if (InStroke(p, finger, kFinger)) return true;
    }
    static constexpr std::array<Vec2, 2> kThumb{{{0.32f, 0.72f}, {0.15f, 0.50f}}};
    return InRoundedBox(p, {0.28f, 0.46f}, {0.75f, 0.90f}, 0.13f) || InStroke(p, kThumb, 0.12f);
}

std::array<Vec2, 10> StarPoints() {
    std::array<Vec2, 10> points{};
    // Starts straight up, as y grows downward, and steps 36 degrees, with even points on the outer
    // radius and odd ones on the inner. Point 0 is (0.5, 0.04), point 1 about (0.61, 0.37).
    for (int i = 0; i < 10; ++i) {
        const float angle =
            -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float r = (i % 2 == 0) ? 0.48f : 0.19f;
        points[i] = Vec2(0.5f, 0.52f) + r * Vec2(std::cos(angle), std::sin(angle));
    }
    return points;
}

}  // namespace

SpritePtr MakeSolidSprite(int width, int height, Color color) {
    return Cached("solid", {float(width), float(height)}, color,
                  [&] { return Paint("solid", width, height, color, [](Vec2) { return true; }); });
}

SpritePtr MakeCircle(int size, Color color) {
    return Cached("circle", {float(size)}, color, [&] {
        const float r = ClampSize(size) * 0.5f;
        return Paint("circle", size, size, color, [r](Vec2 p) { return glm::length(p - Vec2(r)) <= r; });
    });
}

SpritePtr MakeRoundedRect(int width, int height, float radius, Color color) {
    return Cached("rounded_rect", {float(width), float(height), radius}, color, [&] {
        const Vec2 hi(ClampSize(width), ClampSize(height));
        return Paint("rounded_rect", width, height, color,
                     [hi, radius](Vec2 p) { return InRoundedBox(p, Vec2(0), hi, std::max(0.0f, radius)); });
    });
}

SpritePtr MakeRoundedFrame(int width, int height, float radius, float thickness, Color color) {
    return Cached("rounded_frame", {float(width), float(height), radius, thickness}, color, [&] {
        const Vec2 hi(ClampSize(width), ClampSize(height));
        // The inner corners use the radius less the thickness, which keeps the band even round
        // them. A thickness above the radius gives square inner corners, and one above half the
        // shorter side leaves no hole.
        const Vec2 inset(std::max(0.0f, thickness));
        const float r = std::max(0.0f, radius);
        return Paint("rounded_frame", width, height, color, [=](Vec2 p) {
            return InRoundedBox(p, Vec2(0), hi, r) && !InRoundedBox(p, inset, hi - inset, r - inset.x);
        });
    });
}

SpritePtr MakeRing(int size, float thickness, Color color) {
    return Cached("ring", {float(size), thickness}, color, [&] {
        const float r = ClampSize(size) * 0.5f;
        // Size 64 with thickness 6 keeps distances from 26 to 32. A thickness of r or more gives a
        // full disc.
        const float inner = std::max(0.0f, r - std::max(0.0f, thickness));
        return Paint("ring", size, size, color, [r, inner](Vec2 p) {
            const float d = glm::length(p - Vec2(r));
            return d <= r && d >= inner;
        });
    });
}

SpritePtr MakeSpeakerIcon(bool on, int size, Color color) {
    // The state goes into the name, as the other key parts do not tell on from off.
    return Cached(on ? "speaker_on" : "speaker_off", {float(size)}, color, [&] {
        if (on)
            return PaintUnit("speaker_on", size, color,
                             [](Vec2 p) { return InSpeakerBody(p) || InSpeakerWaves(p); });
        return PaintUnit("speaker_off", size, color, [](Vec2 p) {
            return InSpeakerBody(p) || InCross(p, {0.75f, 0.5f}, 0.13f, 0.07f);
        });
    });
}

SpritePtr MakeVibrationIcon(bool on, int size, Color color) {
    return Cached(on ? "vibration_on" : "vibration_off", {float(size)}, color, [&] {
        if (on)
            return PaintUnit("vibration_on", size, color,
                             [](Vec2 p) { return InPhone(p) || InPhoneWaves(p); });
        return PaintUnit("vibration_off", size, color, [](Vec2 p) { return InPhone(p); });
    });
}

SpritePtr MakeStar(int size, Color color) {
    return Cached("star", {float(size)}, color, [&] {
        // Computed once per painting, not per sample; the captured reference holds because
        // PaintUnit finishes before it returns.
        const std::array<Vec2, 10> points = StarPoints();
        return PaintUnit("star", size, color, [&points](Vec2 p) { return InPolygon(p, points); });
    });
}

SpritePtr MakeWalkingFigure(int size, Color color) {
    return Cached("walking_figure", {float(size)}, color,
                  [&] { return PaintUnit("walking_figure", size, color, InWalkingFigure); });
}

SpritePtr MakeOpenHand(int size, Color color) {
    return Cached("open_hand", {float(size)}, color,
                  [&] { return PaintUnit("open_hand", size, color, InOpenHand); });
}

SpritePtr MakePlayIcon(int size, Color color) {
    return Cached("play", {float(size)}, color, [&] {
        static constexpr std::array<Vec2, 3> kTriangle{{{0.22f, 0.12f}, {0.86f, 0.5f}, {0.22f, 0.88f}}};
        return PaintUnit("play", size, color, [](Vec2 p) { return InPolygon(p, kTriangle); });
    });
}

SpritePtr MakeTapHand(int size, int ripples, Color color) {
    return Cached("tap_hand", {float(size), float(ripples)}, color, [&] {
        return PaintUnit("tap_hand", size, color, [ripples](Vec2 p) {
            const Vec2 tip{0.5f, 0.3f};
            if (InRoundedBox(p, {0.42f, 0.26f}, {0.58f, 0.7f}, 0.08f)) return true;  // the pointing finger
            if (InRoundedBox(p, {0.3f, 0.55f}, {0.76f, 0.96f}, 0.13f)) return true;  // the fist
            // The bands are 0.15 to 0.185 and 0.24 to 0.275 from the tip. A third would start at
            // 0.33, past the top edge straight above the tip at y = 0.3. Zero draws no arcs.
            for (int k = 1; k <= ripples; ++k) {
                const float r0 = 0.06f + 0.09f * static_cast<float>(k);
                if (InArc(p, tip, r0, r0 + 0.035f, {0, -1}, 0.9f)) return true;
            }
            return false;
        });
    });
}

SpritePtr MakeShine(int size, int rays, Color color) {
    // Raised before the key is built, so 0, 1 and 2 rays share one sprite.
    const int n = std::max(rays, 2);
    return Cached("shine", {float(size), float(n)}, color, [&] {
        return PaintUnit("shine", size, color, [n](Vec2 p) {
            const Vec2 d = p - Vec2(0.5f);
            // Compares squares: 0.25 is the radius 0.5 squared.
            if (glm::dot(d, d) > 0.25f) return false;
            // Half of every ray's turn is lit, so rays and gaps alternate evenly round the circle.
            const float turns = (std::atan2(d.y, d.x) / (2 * std::numbers::pi_v<float>)+0.5f) * n;
            // With 8 rays, a point straight right gives turns = 4, fraction 0, the start of a lit
            // 22.5 degrees. The whole ray count makes the pattern meet where atan2 jumps, on the
            // left.
            return turns - std::floor(turns) < 0.5f;
        });
    });
}

}  // namespace ft
