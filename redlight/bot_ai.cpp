/*
 * Runs one bot from its start to its death. Each frame of a running game it first decides whether
 * to walk or stand, then checks whether that gets it shot, so a bot that freezes this frame is
 * judged as standing. Trigger callbacks keep the death-zone flag that the check reads. Once
 * isDying is set, updates stop and coroutines play out the end.
 */
#include "redlight/bot_ai.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "redlight/death_zone_tracking.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/runner_clips.hpp"
#include "redlight/texture_change.hpp"

namespace ft {

void BotAI::Start() {
    isInDeathZone = false;
    isDying = false;
    // With the default 3.5 this leaves a speed between 2.5 and 3.5, so the bots spread out.
    speed -= Random::Range(0.0f, 1.0f);
    intelligence = Random::Range(30.0f, 100.0f);
    if (GameObject* end = GameObject::Find("TargetEnd")) TargetEnd = end->transform();
    // Without a zone the tracking never sets isInDeathZone, so the bot cannot be shot.
    if (GameObject* zone = GameObject::Find("DeathZone")) deathZone = zone->transform();
    StartCoroutine(Colouring());
}

Co BotAI::Colouring() {
    // The spawner sets AI_ID after creating the bot; reading it after this wait picks up the
    // assigned number.
    co_await WaitForSeconds{0.1f};
    if (auto* look = gameObject()->GetComponentInChildren<Texture_Change>())
        look->Set_Selected_Texture(AI_ID);
}

void BotAI::Update() {
    if (isDying) return;
    const GameManager* manager = GameManager::instance.get();
    if (!manager || !manager->IS_GAME_RUNNING) {
        PlayClip(runner_clips::kIdle);
        runPosed_ = false;
        return;
    }
    DecideAndMove();
    // When time has run out, standing still no longer helps: any bot in the zone is shot.
    if (((GameManager::headTime && isWalking) || GameManager::headTimeFinish) && isInDeathZone) {
        isDying = true;
        StartCoroutine(ShotSequence());
    }
}

void BotAI::DecideAndMove() {
    if (!GameManager::headTime) {
        AIChecked = false;
        Walk();
        return;
    }
    if (!AIChecked) {
        AIChecked = true;
        // One roll per red phase: intelligence 30 freezes in about 30 of 100 phases. A failed roll
        // leaves isStopped false, so the bot walks on from the next frame until green.
        if (Random::Range(0.0f, 100.0f) < intelligence) Stop();
        return;
    }
    if (!isStopped) Walk();
}

void BotAI::Walk() {
    isWalking = true;
    isStopped = false;
    if (TargetEnd)
        transform()->SetPosition(
            MoveTowards(transform()->position(), TargetEnd->position(), speed * Time::deltaTime));
    // The animation only needs telling when the bot starts to walk: repeating it every frame changes nothing.
    if (runPosed_) return;
    runPosed_ = true;
    if (anim) anim->SetBool("isWalking", true);
    if (Anim_Obj) Anim_Obj->SetSpeed(runner_clips::kRun, runner_clips::kRunSpeed);
    PlayClip(runner_clips::kRun);
}

void BotAI::Stop() {
    isWalking = false;
    isStopped = true;
    runPosed_ = false;
    if (anim) anim->SetBool("isWalking", false);
    PlayClip(runner_clips::kIdle);
}

void BotAI::PlayClip(const char* clip) {
    if (Anim_Obj) Anim_Obj->Play(clip);
}

Co BotAI::ShotSequence() {
    // The random delay spreads out the shots when several bots are caught in the same frame.
    co_await WaitForSeconds{Random::Range(0.0f, 2.0f)};
    if (anim) anim->SetBool("isDying", true);
    if (GameManager::instance) GameManager::instance->Shoot_Enemy();
    if (shoot) shoot->Play();
    StartCoroutine(FallSequence());
}

Co BotAI::FallSequence() {
    co_await WaitForSeconds{0.3f};
    PlayClip(runner_clips::kFall);
    if (Blood_Particle) Blood_Particle->Play();
}

// Skips the shot sequence, so no gun sounds and the manager's remaining count does not drop.
void BotAI::Cutter_Death() {
    if (isDying) return;
    isDying = true;
    StartCoroutine(FallSequence());
}

void BotAI::OnTriggerEnter(Collider& other) {
    TrackDeathZoneEnter(other, deathZone, isInDeathZone);
}

void BotAI::OnTriggerExit(Collider& other) {
    TrackDeathZoneExit(other, deathZone, isInDeathZone);
}

}  // namespace ft
