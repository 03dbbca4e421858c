/*
 * Runs two things side by side once the object is enabled: a coroutine that times the shot, the
 * fall and the end of the level, and a per-frame glide of the camera. OnEnable takes the camera's
 * current pose as the start of the glide, so the view does not jump. The waits add up: the shot at
 * 2.0 seconds, the fall at 2.2 and GameOver at 2.3.
 */
#include "cookie/cookie_fail_kill_player.hpp"

#include <algorithm>

#include "cookie/cookie_game_manager.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/standard_clips.hpp"
#include "platform/core/time.hpp"
#include "platform/particles/particle_system.hpp"
#include "shell/captions.hpp"
#include "shell/feedback.hpp"

namespace ft {

void Cookie_Fail_Kill_Player::OnEnable() {
    if (Main_Cam) {
        position_ = Main_Cam->transform()->position();
        rotation_ = Main_Cam->transform()->rotation();
    }
    StartCoroutine(ShotSequence());
}

Co Cookie_Fail_Kill_Player::ShotSequence() {
    co_await WaitForSeconds{kAimSeconds};
    if (Muzzel_Effect_Obj)
        if (auto* flash = Muzzel_Effect_Obj->GetComponentInChildren<ParticleSystem>(true)) flash->Play();
    if (Shoot_sound) Shoot_sound->Play();
    Feedback::Shake(Blow::Shot);
    Captions::Say("A shot: you are out");
    co_await WaitForSeconds{kShotToFallSeconds};
    // Blended out of the kneel: the fall's first pose stands.
    if (PlayerAnim) PlayerAnim->CrossFade(clip_names::kPuddleFall, kFallBlendSeconds);
    if (Blood_Particle) Blood_Particle->Play();
    // Shorter than the 0.3 second blend, so GameOver is called while the figure is still going
    // down.
    co_await WaitForSeconds{kFallToOverSeconds};
    if (Cookie_Game_Manager::instance) Cookie_Game_Manager::instance->GameOver();
}

void Cookie_Fail_Kill_Player::Update() {
    if (!Main_Cam || !Target_Cam_POS) return;
    // At 60 frames a second f is 1.2 / 60 = 0.02 of the remaining way. The clamp makes a very long
    // frame land on the target instead of passing it.
    const float f = std::clamp(kGlideRate * Time::deltaTime, 0.0f, 1.0f);
    const Transform* target = Target_Cam_POS->transform();
    position_ += (target->position() - position_) * f;
    rotation_ = Nlerp(rotation_, target->rotation(), f);
    Main_Cam->transform()->SetPosition(position_);
    Main_Cam->transform()->SetRotation(rotation_);
}

}  // namespace ft
