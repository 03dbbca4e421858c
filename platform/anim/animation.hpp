#pragma once
// The clip player: named clips on one object, one playing at a time (with an optional cross-fade),
// each with its own playback speed; it poses the bones below its object after every Update.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.hpp"
#include "platform/anim/pose_binding.hpp"
#include "platform/core/component.hpp"

namespace ft {

class Animation : public Behaviour {
public:
    // Plays the default clip each time the component is enabled, unless told otherwise first.
    bool playAutomatically = true;

    // Adds or replaces a clip under a name; the first clip added becomes the default.
    void AddClip(std::string name, ClipPtr clip);
    void SetDefaultClip(std::string_view name);
    const std::string& defaultClip() const { return defaultClip_; }
    bool HasClip(std::string_view name) const { return Find(name) >= 0; }
    int clipCount() const { return static_cast<int>(states_.size()); }

    // Plays the default clip; false when there is none.
    bool Play();
    // Switches to the clip, restarting it only if another clip was playing or it had ended;
    // false (and nothing changes) for an unknown name.
    bool Play(std::string_view name);
    // Like Play, blending from the current pose over fadeSeconds of playback.
    bool CrossFade(std::string_view name, float fadeSeconds = 0.3f);
    // Stops playback; the pose stays where it is.
    void Stop();

    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const;
    // The clip playing or last played, empty before any.
    std::string_view currentClip() const;

    // Playback speed of one clip (1 by default); unknown names are ignored.
    void SetSpeed(std::string_view name, float speed);
    float GetSpeed(std::string_view name) const;
    // Seconds played into the current clip (clamped at its length for clips that play once).
    float time() const;
    // Played fraction of the current clip: 0..1 per loop, reaching 1 when a clip played once ends.
    float normalizedTime() const;

    // Poses the rig for the current time now, without advancing it.
    void Sample();
    // Finds the bones again (after the rig below this object changed).
    void Rebind();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct State {
        std::string name;
        ClipPtr clip;
        float speed = 1;
        int slot = -1;  // in the pose binding, once bound
    };

    int Find(std::string_view name) const;
    bool Start(int index, float fadeSeconds);
    void Advance(float dt);
    void Pose();
    int SlotOf(State& state);

    // What a frame reads comes first, so that a crowd's players cost a few cache lines each.
    int current_ = -1;
    float time_ = 0;
    bool playing_ = false;
    bool autoPlayPending_ = false;
    bool dirty_ = false;  // the pose must be applied even though time stands still
    bool warnedUnknown_ = false;
    int fadeFrom_ = -1;
    float fadeFromTime_ = 0;
    float fadeLength_ = 0;
    float fadeElapsed_ = 0;
    PoolVector<State> states_;
    PoseBinding binding_;
    std::string defaultClip_;
};

}  // namespace ft
