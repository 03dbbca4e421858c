#pragma once
// The execution of a caught player: the camera glides to the viewpoint, the guard fires, the figure
// falls, and the level is lost. Acts when its object is shown by the manager's caught sequence.
#include "platform/audio/audio_source.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"

namespace ft {

class Animation;
class ParticleSystem;

class Cookie_Fail_Kill_Player : public Behaviour {
public:
    static constexpr float kGlideRate = 1.2f;
    static constexpr float kAimSeconds = 2.0f;
    static constexpr float kShotToFallSeconds = 0.2f;
    static constexpr float kFallToOverSeconds = 0.1f;
    static constexpr float kFallBlendSeconds = 0.3f;

    Ref<GameObject> Main_Cam;
    Ref<GameObject> Target_Cam_POS;
    Ref<GameObject> Muzzel_Effect_Obj;
    Ref<Animation> PlayerAnim;
    Ref<AudioSource> Shoot_sound;
    Ref<ParticleSystem> Blood_Particle;  // optional

protected:
    void OnEnable() override;
    void Update() override;

private:
    Co ShotSequence();

    // The glide eases a pose held here rather than angles read back from the camera each frame,
    // which would turn the long way round at the 0/360 seam and wobble near a vertical pitch.
    Vec3 position_{0.0f};
    Quat rotation_ = kIdentityRotation;
};

}  // namespace ft
