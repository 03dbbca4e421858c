/*
 * Carries the player's runner from the walk flag through its animation to death or victory. Update
 * picks the clip, then tests the manager's light flags against isInDeathZone, which the trigger
 * callbacks maintain. A failed test and a blade hit both lead to DeathSequence, with isDying as
 * the shared latch that lets it start only once. The finish-line trigger takes the other way out,
 * through P_Dance_LVL_Comp.
 */
#include "redlight/player_movement.hpp"

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/joystick.hpp"
#include "redlight/bot_ai.hpp"
#include "redlight/death_zone_tracking.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/runner_clips.hpp"
#include "shell/feedback.hpp"

namespace ft {

void PlayerMovement::Start() {
    isDying = false;
    isInDeathZone = false;
    is_Win = false;
}

void PlayerMovement::Update() {
    // Without this return the idle or run clip would replace the fall, and the test below would
    // start another sequence every frame.
    if (isDying) return;
    isMoving = isWalking;
    if (anim) anim->SetBool("isWalking", isWalking);
    if (Anim_Obj) {
        if (isWalking) {
            Anim_Obj->SetSpeed(runner_clips::kRun, runner_clips::kRunSpeed);
            Anim_Obj->Play(runner_clips::kRun);
        } else {
            Anim_Obj->Play(is_Win ? runner_clips::kWin : runner_clips::kIdle);
        }
    }
    // Standing still saves the runner from headTime but not from headTimeFinish, and outside the
    // zone neither matters. With headTime true, isMoving false and headTimeFinish false, the
    // runner lives.
    if (((GameManager::headTime && isMoving) || GameManager::headTimeFinish) && isInDeathZone) {
        isDying = true;
        if (anim) anim->SetBool("isDying", true);
        StartCoroutine(DeathSequence());
    }
}

// The shot comes 0.3 s after the death is decided and the fall 0.3 s after the shot, so GameOver
// is called at about 0.6 s.
Co PlayerMovement::DeathSequence() {
    co_await WaitForSeconds{0.3f};
    if (GameManager::instance) GameManager::instance->Shoot_Enemy();
    if (shoot) shoot->Play();
    Feedback::Hit();
    co_await WaitForSeconds{0.3f};
    if (Anim_Obj) Anim_Obj->Play(runner_clips::kFall);
    if (Blood_Particle) Blood_Particle->Play();
    MakeBodyKinematic();
    if (GameManager::instance) {
        DisableJoystick();
        GameManager::instance->GameOver();
    }
}

void PlayerMovement::Cutter_Death() {
    if (isDying) return;
    isDying = true;
    StartCoroutine(DeathSequence());
}

void PlayerMovement::P_Dance_LVL_Comp() {
    is_Win = true;
    if (Anim_Obj) Anim_Obj->transform()->SetEulerAngles({0, 180, 0});
    MakeBodyKinematic();
    if (GameManager::instance) DisableJoystick();
    if (anim) anim->SetBool("isJumping", true);
    if (GameManager::instance) GameManager::instance->LVL_Complete();
}

void PlayerMovement::MakeBodyKinematic() {
    if (auto* body = GetComponent<Rigidbody>()) body->isKinematic = true;
}

// Uses the manager without a test, so callers check GameManager::instance first.
void PlayerMovement::DisableJoystick() {
    const Ref<GameObject>& joystickObject = GameManager::instance->JoyStic_Obj;
    if (!joystickObject) return;
    if (auto* joystick = joystickObject->GetComponent<Joystick>()) joystick->SetEnabled(false);
}

void PlayerMovement::OnTriggerEnter(Collider& other) {
    TrackDeathZoneEnter(other, deathZone, isInDeathZone);
}

void PlayerMovement::OnTriggerExit(Collider& other) {
    TrackDeathZoneExit(other, deathZone, isInDeathZone);
}

void Finish_LineCheck::OnTriggerEnter(Collider& other) {
    // Comp latches the first entry, so crossing the line again cannot complete the level twice.
    if (!other.CompareTag("Player") || Comp) return;
    Comp = true;
    if (auto* runner = other.GetComponent<PlayerMovement>()) runner->P_Dance_LVL_Comp();
}

void Cutter_Detection_Check::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) {
        if (auto* runner = other.GetComponent<PlayerMovement>()) runner->Cutter_Death();
    } else if (other.CompareTag("Opponent")) {
        if (auto* bot = other.GetComponent<BotAI>()) bot->Cutter_Death();
    }
}

}  // namespace ft
