/*
 * Turns button and pointer presses into physics jumps and follows the body's contacts to know when
 * the next one is allowed. Every jump passes CanJump, which needs ground contact, a living player
 * and two running flags. Contacts feed IsGrounded and the animator, while triggers end the run:
 * the death volume reports a loss, and the finish closes the controls and lets the animator reach
 * the dance that DanceStep watches for.
 */
#include "glassbridge/player.hpp"

#include "glassbridge/glass_game_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "shell/feedback.hpp"

namespace ft {

namespace {

constexpr float kJumpMarkerAhead = 3.0f;

}  // namespace

// The term grows with the distance to cross. From the middle at x = 0, left gives -90 and right
// gives 105; from the right at x = 2, left gives -232. Choosing the side already stood on gives 0,
// a jump straight ahead.
float Player::SidewaysTerm(Direction from, Direction to, float x) {
    if (to == Direction::left) {
        if (from == Direction::middle) return -(x + 90);
        return from == Direction::right ? -(x + 230) : 0;
    }
    if (from == Direction::middle) return x + 105;
    return from == Direction::left ? x + 230 : 0;
}

void Player::Awake() {
    rb = GetComponent<Rigidbody>();
    if (rb) rb->maxAngularVelocity = kMaxAngularVelocity;
}

void Player::Start() {
    // The controls stay closed until the start controller sets this flag at the end of its
    // countdown.
    ISGAME_Running = false;
    PlayerDirection = Direction::middle;
}

void Player::Update() {
    SetGroundParameters();
    if (JumpDistance)
        JumpDistance->transform()->SetPosition(transform()->position() + Vec3(0, 0, kJumpMarkerAhead));
    if (Input::GetPointerDown() && IsGrounded && PlayerAnimator) PlayerAnimator->SetTrigger("isJumping");
    DanceStep();
}

void Player::SetGroundParameters() {
    if (!PlayerAnimator) return;
    PlayerAnimator->SetBool("inAir", !IsGrounded);
    PlayerAnimator->SetBool("IsGrounded", IsGrounded);
}

void Player::DanceStep() {
    if (!PlayerAnimator || !PlayerAnimator->IsInState("Dance")) return;
    if (Confetti) Confetti->SetActive(true);
    // Reached on every frame spent in the dance, so LVL_Complete has to bear repeated calls.
    if (Glass_GameManager::instance) Glass_GameManager::instance->LVL_Complete();
    // Said once, when the dance has played through.
    if (PlayerAnimator->normalizedTime() > 1 && isAlive) {
        Log::Info("GameFinish");
        isAlive = false;
    }
}

bool Player::CanJump() const {
    const auto& manager = Glass_GameManager::instance;
    return isAlive && manager && manager->IS_GAME_RUNNING && ISGAME_Running && IsGrounded;
}

void Player::ButtonJump(Direction to) {
    if (!CanJump()) return;
    // CanJump has already shown that the instance exists.
    if (Glass_GameManager::instance->TapTo_Move_Sound) Glass_GameManager::instance->TapTo_Move_Sound->Play();
    Jump(to);
}

void Player::Move_With_Mouse() {
    mp = Input::pointerPosition().x;
    // The pointer's x is already in screen widths, so the halfway line is 0.5: 0.3 jumps left,
    // while exactly 0.5 jumps right.
    screen_width = 1;
    // The same guards as the buttons: a jump off the finish must never turn a win into a loss.
    if (!Input::GetPointerDown() || !CanJump()) return;
    Jump(mp < screen_width * 0.5f ? Direction::left : Direction::right);
}

void Player::Jump(Direction to) {
    const Vec3 p = transform()->position();
    const float sideways = SidewaysTerm(PlayerDirection, to, p.x);
    // Both are continuous forces over the next step: the body's mass and the step length decide the jump.
    rb->AddForce(transform()->up() * kUpForce);
    // The position is part of the force: from z = 10 the forward push is 330, not 320.
    rb->AddForce(Vec3(sideways, p.y, p.z + kForwardForce));
    // Recorded at take-off, as the side from which the next jump's sideways term is worked out.
    PlayerDirection = to;
}

void Player::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Platform")) return;
    // Counted because the body can touch two platforms at once: leaving one of them takes the
    // count from 2 to 1 and the player stays grounded.
    ++platformContacts_;
    IsGrounded = true;
    SetGroundParameters();
}

void Player::OnCollisionExit(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Platform")) return;
    // Held at zero, so an exit with no counted entry cannot make a later landing count as
    // airborne.
    platformContacts_ = platformContacts_ > 0 ? platformContacts_ - 1 : 0;
    IsGrounded = platformContacts_ > 0;
    SetGroundParameters();
}

void Player::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("DeathTrigger")) {
        isAlive = false;
        Feedback::Hit();
        if (Glass_GameManager::instance) Glass_GameManager::instance->GameOver();
    } else if (other.CompareTag("FinishTrigger")) {
        Log::Info("finish");
        if (PlayerAnimator) PlayerAnimator->SetBool("Finish", true);
        ISGAME_Running = false;
    }
}

}  // namespace ft
