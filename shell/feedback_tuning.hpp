#pragma once
// The designer-tuned numbers of the feedback every scene shares, read from assets/Feedback.toml.
#include <string_view>

namespace ft {

class DataFile;

struct FeedbackTuning {
    static constexpr std::string_view kFileName = "Feedback.toml";

    struct Ripple {
        float seconds = 0.45f;
        float startSize = 40;
        float endSize = 220;
        float startAlpha = 0.7f;
        int rings = 4;
    } ripple;
    struct HitFlash {
        float seconds = 0.3f;
        float startAlpha = 0.55f;
    } hitFlash;
    struct Shake {
        float seconds = 0.4f;
        float frequency = 17;
        float shot = 0.06f;
        float shatter = 0.14f;
        float hit = 0.22f;
    } shake;
    struct Coins {
        int count = 8;
        float flightSeconds = 0.45f;
        float stagger = 0.06f;
    } coins;

    // The file over the built-in values; each bad value is reported and its built-in value stands.
    static FeedbackTuning Load();
    static FeedbackTuning Read(const DataFile& data);
};

}  // namespace ft
