/*
 * Reads the feedback numbers from a data file over a struct that already holds the built-in ones.
 * Each read passes the field's present value as the fallback, together with the range allowed for
 * it. Load only finds the file, and Read does the rest for whatever DataFile it is given. The two
 * ripple sizes are also checked against each other.
 */
#include "shell/feedback_tuning.hpp"

#include "platform/config/assets_dir.hpp"
#include "platform/config/data_file.hpp"

namespace ft {
namespace {

// A ripple that shrinks would read as a press being taken back.
void ReadRipple(const DataFile& data, FeedbackTuning::Ripple& r) {
    r.seconds = data.GetFloat("ripple.seconds", r.seconds, ValueRange::Positive(5));
    const float start = data.GetFloat("ripple.start_size", r.startSize, ValueRange::NonNegative(2000));
    const float end = data.GetFloat("ripple.end_size", r.endSize, ValueRange::Positive(2000));
    // The sizes are taken or dropped as a pair. A file that sets only start_size, to 300, is
    // compared with the built-in end of 220, so both stay at 40 and 220. Equal sizes are dropped
    // too.
    if (end > start) {
        r.startSize = start;
        r.endSize = end;
    } else {
        data.Report("ripple.end_size", "must be more than start_size; the built-in sizes stand");
    }
    r.startAlpha = data.GetFloat("ripple.start_alpha", r.startAlpha, ValueRange::Positive(1));
    // AddTapRipple makes one image for each ring, so the upper bound also limits the objects
    // built.
    r.rings = data.GetInt("ripple.rings", r.rings, ValueRange::Between(1, 32));
}

void ReadShake(const DataFile& data, FeedbackTuning::Shake& s) {
    s.seconds = data.GetFloat("shake.seconds", s.seconds, ValueRange::Positive(5));
    s.frequency = data.GetFloat("shake.frequency", s.frequency, ValueRange::Positive(60));
    // Past a metre the camera would leave the scene it frames.
    s.shot = data.GetFloat("shake.shot", s.shot, ValueRange::NonNegative(1));
    s.shatter = data.GetFloat("shake.shatter", s.shatter, ValueRange::NonNegative(1));
    s.hit = data.GetFloat("shake.hit", s.hit, ValueRange::NonNegative(1));
}

}  // namespace

FeedbackTuning FeedbackTuning::Load() {
    return Read(DataFile::Load(FindAssetsDir() / kFileName));
}

FeedbackTuning FeedbackTuning::Read(const DataFile& data) {
    FeedbackTuning t;
    ReadRipple(data, t.ripple);
    t.hitFlash.seconds = data.GetFloat("hit_flash.seconds", t.hitFlash.seconds, ValueRange::Positive(5));
    t.hitFlash.startAlpha =
        data.GetFloat("hit_flash.start_alpha", t.hitFlash.startAlpha, ValueRange::Positive(1));
    ReadShake(data, t.shake);
    t.coins.count = data.GetInt("coins.count", t.coins.count, ValueRange::Between(1, 32));
    t.coins.flightSeconds =
        data.GetFloat("coins.flight_seconds", t.coins.flightSeconds, ValueRange::Positive(5));
    t.coins.stagger = data.GetFloat("coins.stagger", t.coins.stagger, ValueRange::NonNegative(1));
    return t;
}

}  // namespace ft
