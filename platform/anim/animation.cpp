#include "platform/anim/animation.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

namespace ft {

void Animation::AddClip(std::string name, ClipPtr clip) {
    if (!clip) return;
    if (const int existing = Find(name); existing >= 0) {
        states_[existing].clip = std::move(clip);
        Rebind();  // the old clip's bone map no longer fits
        return;
    }
    if (defaultClip_.empty()) defaultClip_ = name;
    states_.push_back(State{std::move(name), std::move(clip), 1.0f, -1});
}

void Animation::SetDefaultClip(std::string_view name) {
    defaultClip_ = std::string(name);
}

int Animation::Find(std::string_view name) const {
    // Game code names the playing clip every frame: try it before the others.
    if (current_ >= 0 && states_[current_].name == name) return current_;
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animation::Play() {
    return !defaultClip_.empty() && Play(defaultClip_);
}

bool Animation::Play(std::string_view name) {
    return CrossFade(name, 0.0f);
}

bool Animation::CrossFade(std::string_view name, float fadeSeconds) {
    const int index = Find(name);
    if (index < 0) {
        // Game code asks every frame: one line is enough to find the missing clip.
        if (!warnedUnknown_)
            Log::Warning("Animation on '" + gameObject()->name + "' has no clip named '" + std::string(name) +
                         "'");
        warnedUnknown_ = true;
        return false;
    }
    autoPlayPending_ = false;
    if (index == current_ && playing_) return true;  // already on it: never restart a running clip
    return Start(index, fadeSeconds);
}

bool Animation::Start(int index, float fadeSeconds) {
    const bool fade = fadeSeconds > 0 && current_ >= 0 && current_ != index;
    fadeFrom_ = fade ? current_ : -1;
    fadeFromTime_ = time_;
    fadeLength_ = fadeSeconds;
    fadeElapsed_ = 0;
    current_ = index;
    time_ = 0;
    playing_ = true;
    dirty_ = true;
    return true;
}

void Animation::Stop() {
    playing_ = false;
    fadeFrom_ = -1;
    autoPlayPending_ = false;
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && current_ >= 0 && states_[current_].name == name;
}

std::string_view Animation::currentClip() const {
    return current_ >= 0 ? std::string_view(states_[current_].name) : std::string_view();
}

void Animation::SetSpeed(std::string_view name, float speed) {
    if (const int index = Find(name); index >= 0) states_[index].speed = speed;
}

float Animation::GetSpeed(std::string_view name) const {
    const int index = Find(name);
    return index >= 0 ? states_[index].speed : 0.0f;
}

float Animation::time() const {
    return time_;
}

float Animation::normalizedTime() const {
    if (current_ < 0) return 0;
    const AnimationClip& clip = *states_[current_].clip;
    if (clip.length() <= 0) return playing_ ? 0.0f : 1.0f;
    return clip.LocalTime(time_) / clip.length();
}

void Animation::OnEnable() {
    autoPlayPending_ = true;
}

void Animation::LateUpdate() {
    // Deferred to the first frame so that clips added after AddComponent are there to play.
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (playAutomatically && !playing_) Play();
    }
    if (playing_) Advance(Time::deltaTime);
    if (dirty_) Pose();
}

void Animation::Advance(float dt) {
    State& state = states_[current_];
    time_ += dt * state.speed;
    dirty_ = dirty_ || dt != 0;
    if (fadeFrom_ >= 0) {
        fadeFromTime_ += dt * states_[fadeFrom_].speed;
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeLength_) fadeFrom_ = -1;
    }
    const float length = state.clip->length();
    if (!state.clip->loop() && time_ >= length) {
        time_ = length;
        playing_ = false;  // the last frame is posed below and then held
    }
}

int Animation::SlotOf(State& state) {
    // Every clip is bound at the first pose, so a switch of clip later in the level allocates nothing.
    if (state.slot < 0)
        for (State& each : states_)
            if (each.slot < 0) each.slot = binding_.Bind(transform(), *each.clip);
    return state.slot;
}

void Animation::Pose() {
    dirty_ = false;
    if (current_ < 0) return;
    State& to = states_[current_];
    if (fadeFrom_ < 0) {
        binding_.Replace(SlotOf(to), *to.clip, to.clip->LocalTime(time_));
        return;
    }
    State& from = states_[fadeFrom_];
    binding_.Replace(SlotOf(from), *from.clip, from.clip->LocalTime(fadeFromTime_));
    binding_.Apply(SlotOf(to), *to.clip, to.clip->LocalTime(time_), fadeElapsed_ / fadeLength_);
}

void Animation::Sample() {
    Pose();
}

void Animation::Rebind() {
    binding_.ResetToRest();
    binding_.Clear();
    for (State& state : states_) state.slot = -1;
    dirty_ = true;
}

}  // namespace ft
