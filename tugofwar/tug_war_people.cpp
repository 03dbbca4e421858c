/*
 * Each member on the rope looks after itself, with IS_Run as the latch: Start sets it, and it is
 * cleared either by standing on the winning side once the match is decided or by touching the
 * pit's trigger. Update polls the manager's flags and the slider's value, walks a beaten member
 * forward and shows the strain by shifting the main texture of playerMat. A fall reports the
 * result to the manager, then two coroutines end the physics and restore the time scale. The grade
 * lives in the store under the object's name, so that name must be unique and stable.
 */
#include "tugofwar/tug_war_people.hpp"

#include <algorithm>

#include "platform/anim/animation.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/slider.hpp"
#include "shell/saved_counter.hpp"
#include "shell/sound_manager.hpp"
#include "tugofwar/tap_slider_logic.hpp"
#include "tugofwar/tug_war_game_manager.hpp"

namespace ft {
namespace {

// An upper limit only: with fewer child models than this, an opponent draws from those it has.
constexpr int kOpponentModels = 8;

}  // namespace

void TugWarPeople::OnEnable() {
    if (CompareTag("Player"))
        RestorePlayer();
    else if (CompareTag("Bot"))
        DressOpponent();
}

// Grade 0 marks an empty slot. A default member still stands there with the look it was built
// with, while any other hides itself.
void TugWarPeople::RestorePlayer() {
    const int32_t grade = ReadNonNegative(gameObject()->name);
    if (grade > 0)
        SelectedPlayers(grade);
    else if (!IS_Default)
        gameObject()->SetActive(false);
    else
        SetOffset(kRestOffset);
}

// The upper bound of the draw is exclusive, so 8 models give picks 0 to 7. Nothing is stored, so
// an opponent is drawn afresh at each enable.
void TugWarPeople::DressOpponent() {
    const int models = std::min<int>(kOpponentModels, static_cast<int>(childPlayers.size()));
    if (models == 0) return;
    const int pick = Random::Range(0, models);
    ShowOnly(childPlayers, pick);
    ShowOnly(gogglesForPlayers, pick);
}

// An index past the end hides every object, so a member whose goggles list is shorter than its
// model list simply wears none. Null entries are skipped.
void TugWarPeople::ShowOnly(const std::vector<Ref<GameObject>>& objects, int index) {
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]) objects[i]->SetActive(static_cast<int>(i) == index);
}

void TugWarPeople::SelectedPlayers(int Val) {
    if (Val < 1 || childPlayers.empty()) return;
    // A grade saved by an older team, or merged past the last model, shows the highest model there is.
    const int grade = std::min<int>(Val, static_cast<int>(childPlayers.size()));
    ShowOnly(childPlayers, grade - 1);
    playerID = grade;
    ShowOnly(gogglesForPlayers, grade - 1);
    // Stored before the member is activated below, because OnEnable reads the grade back from the
    // store; an old 0 there would hide a non-default member again. With 5 models, a Val of 7 is
    // stored as 5 and shows index 4.
    Store::SetInt(gameObject()->name, grade);
    if (static_cast<int>(_allPlayerMats.size()) >= grade)
        playerMat = _allPlayerMats[static_cast<size_t>(grade - 1)];
    SetOffset(kRestOffset);
    gameObject()->SetActive(true);
}

void TugWarPeople::AfterMergeResetTempPlayer() {
    Store::SetInt(gameObject()->name, 0);
    gameObject()->SetActive(false);
}

void TugWarPeople::resetRigidBody() {
    isDeathStart = false;
    if (auto* body = GetComponent<Rigidbody>()) {
        body->isKinematic = false;
        body->useGravity = true;
    }
}

void TugWarPeople::ChangeTimeScale() {
    Time::timeScale = 1;
}

void TugWarPeople::Start() {
    IS_Run = true;
    StartCoroutine(Delay_Stop_Anim());
}

// The animation runs for 0.2 seconds and is then held, until FollowMatch switches it on for a
// running match.
Co TugWarPeople::Delay_Stop_Anim() {
    co_await WaitForSeconds{0.2f};
    SetAnimation(false);
}

void TugWarPeople::SetAnimation(bool on) {
    if (myAnimObject && myAnimObject->enabled() != on) myAnimObject->SetEnabled(on);
}

void TugWarPeople::Update() {
    FollowMatch();
    if (tap_Slider_LogicRef && tap_Slider_LogicRef->Tap_To_Move) {
        const TugWar_GameManager* manager = TugWar_GameManager::instance.get();
        ShowStrain(tap_Slider_LogicRef->Tap_To_Move->value(), manager && manager->IS_GAME_RUNNING);
    }
}

void TugWarPeople::FollowMatch() {
    const TugWar_GameManager* manager = TugWar_GameManager::instance.get();
    if (!manager) return;
    if (manager->IS_GAME_RUNNING) SetAnimation(true);
    const bool won = manager->IS_WIN, lost = manager->IS_LOOSE;
    // Equal flags mean there is no single winner yet, so nobody walks or stops. A member that has
    // already fallen or stopped has IS_Run false and leaves here too.
    if (!IS_Run || won == lost) return;
    // The beaten team walks on into the pit; the winners stand where they are.
    const bool beaten = CompareTag(won ? "Bot" : "Player");
    if (beaten) {
        transform()->Translate(transform()->forward() * (kDeathWalkSpeed * Time::deltaTime));
        return;
    }
    // Clearing the latch makes this happen once and also makes OnTriggerEnter ignore a winner that
    // touches the pit's trigger later.
    IS_Run = false;
    SetAnimation(false);
}

// With endRedOffset at 0.2, a power of 70 gives y = 0.6 + 0.1 - 0.2 = 0.5 and a power of 100 gives
// -0.1, so y falls as the strain grows.
Vec2 TugWarPeople::StrainOffset(float v) const {
    return {0.0f, 2.0f * (100.0f - v) / 100.0f + 0.1f - endRedOffset};
}

// With startRedVal at 70, the drops show above 70, and fire and vibration join above 85. Outside a
// running match both effects are off and the offset is the rest one, whatever the power.
void TugWarPeople::ShowStrain(float v, bool running) {
    if (v > startRedVal) {
        SetOffset(StrainOffset(v));
        if (!running) return RestLook();
        if (angleEffect && angleEffect->activeSelf()) angleEffect->SetActive(false);
        if (waterDrop) waterDrop->SetActive(true);
        const bool hard = v > startRedVal + 15;
        if (hard && Sound_Manager::instance) Sound_Manager::instance->Vibrate_Call();
        if (fireEffect) fireEffect->SetActive(hard);
        return;
    }
    // By default this is the band between 55 and 60, both ends excluded; from 60 up to 70 no
    // effect shows.
    if (running && angleEffect) angleEffect->SetActive(v > 55 && v < startRedVal - 10);
    RestLook();
}

void TugWarPeople::RestLook() {
    SetOffset(kRestOffset);
    if (waterDrop) waterDrop->SetActive(false);
    if (fireEffect) fireEffect->SetActive(false);
}

void TugWarPeople::SetOffset(Vec2 offset) {
    if (playerMat) playerMat->mainTextureOffset = offset;
}

// This comes on top of the engine's own gravity, so a released member falls at 8 g in all.
// Kinematic members are left out.
void TugWarPeople::FixedUpdate() {
    // Once per physics step, so the pull does not depend on how many frames a step spans.
    if (auto* body = GetComponent<Rigidbody>(); body && !body->isKinematic && body->useGravity)
        body->AddForce(Physics::gravity * kExtraGravity, ForceMode::Acceleration);
    if (isDeathStart && MyDeathPos) {
        const Vec3 from = transform()->position();
        // Each step covers a share of the gap that is left, 4% at a delta of 0.02 seconds, so the
        // glide slows as it nears the target. The clamp stops a long step from overshooting it.
        const float t = std::clamp(2.0f * Time::deltaTime, 0.0f, 1.0f);
        transform()->SetPosition(from + (MyDeathPos->position() - from) * t);
    }
}

// The offset belongs to the material, not the member, so a strained look would otherwise stay on
// it after the member is gone.
void TugWarPeople::OnDisable() {
    SetOffset(kRestOffset);
}

void TugWarPeople::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("DeathTrigger") || !IS_Run) return;
    // Cleared first, so a second contact cannot replay the fall or report the result again for
    // this member.
    IS_Run = false;
    if (auto* voice = GetComponent<AudioSource>()) voice->Play();
    if (Sound_Manager::instance) Sound_Manager::instance->Fall_Down_Sound();
    StartCoroutine(deathAnimationStart());
    StartCoroutine(RestoreTimeScaleAfterFall());
    if (myAnimObject) myAnimObject->Play("Fall");
    TugWar_GameManager* manager = TugWar_GameManager::instance.get();
    if (!manager) return;
    if (CompareTag("Player"))
        manager->GameOver();
    else if (CompareTag("Bot"))
        manager->LVL_Complete();
}

Co TugWarPeople::deathAnimationStart() {
    isDeathStart = true;
    // The body falls freely for a moment before physics lets go; from then on only the glide in
    // FixedUpdate moves it.
    co_await WaitForSeconds{0.1f};
    if (auto* body = GetComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
}

Co TugWarPeople::RestoreTimeScaleAfterFall() {
    co_await WaitForSeconds{kTimeScaleDelay};
    // The first member falls as the match ends, and the rope is cut just as long after that: it waits
    // out the cut's fast fall too, or the fall would never be seen at double speed.
    while (const TugWar_GameManager* manager = TugWar_GameManager::instance.get()) {
        if (!manager->ropeCut()) {
            co_await NextFrame{};
            continue;
        }
        // Falling at 10.0 with the cut at 11.2, the first wait ends at 11.5 and 1.2 seconds are
        // left, so normal speed returns at 12.7. A cut long past leaves nothing to wait for.
        const double left = manager->ropeCutTime() + kTimeScaleDelay - Time::time;
        if (left > 0) co_await WaitForSeconds{static_cast<float>(left)};
        break;
    }
    ChangeTimeScale();
}

void TugWarPeople::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("DestroyCollide")) return;
    if (myAnimObject)
        myAnimObject->Play(Random::Range(0, 2) == 0 ? "Tripping_1_AtPlace" : "Tripping_2_PlaceChange");
    if (auto* body = GetComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->constraints = kFreezeAll;
    }
    // With its box off, the frozen member no longer stands in the way of those behind it.
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (auto* dust = gameObject()->GetComponentInChildren<ParticleSystem>()) dust->Play();
}

}  // namespace ft
