/*
 * Moves a bot by writing its position each frame: toward Target1 while one is set, otherwise
 * straight ahead while IS_Run holds. Run_AI_Anim starts the walk, and a jump volume sets Target1
 * from outside. Entering a TriggerZone starts WaitFor_Run, which clears the target, pauses and
 * calls Run_AI_Anim again.
 */
#include "glassbridge/ai_walking_jump.hpp"

#include <algorithm>

#include "glassbridge/glass_game_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"

namespace ft {

void AI_Walking_Jump::Start() {
    IS_Run = false;
    IS_Win = false;
    if (!BotAnimator) return;
    SetGrounded(true);
    BotAnimator->SetBool("isRunning", false);
}

void AI_Walking_Jump::SetGrounded(bool idle) {
    BotAnimator->SetBool("inAir", false);
    BotAnimator->SetBool("IsGrounded", true);
    BotAnimator->SetBool("Idle2", idle);
}

void AI_Walking_Jump::Run_AI_Anim() {
    // Update prefers a target to walking, so a leftover one would pull the bot back instead of
    // letting it walk on.
    Target1 = {};
    if (BotAnimator) {
        SetGrounded(false);
        BotAnimator->SetBool("isRunning", true);
    }
    IS_Run = true;
}

void AI_Walking_Jump::Update() {
    const auto& manager = Glass_GameManager::instance;
    if (IS_Win || !manager || !manager->IS_GAME_RUNNING) return;
    Transform& self = *transform();
    if (Target1) {
        if (BotAnimator) BotAnimator->SetTrigger("isJumping");
        IS_Run = false;
        // The same fraction of what is left each frame: the glide slows as it nears the landing point.
        const float t = std::clamp(zSpeed * Time::deltaTime, 0.0f, 1.0f);
        // With zSpeed 1 and a 0.02 s frame, t is 0.02: 2 m away, the bot moves 0.04 m. The clamp
        // keeps a long frame from overshooting.
        const Vec3 p = self.position();
        self.SetPosition(p + (Target1->position() - p) * t);
    } else if (IS_Run) {
        self.SetPosition(self.position() + self.forward() * (way * zSpeed * Time::deltaTime));
    }
}

void AI_Walking_Jump::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("TriggerZone")) {
        // CALL_Wait stays set until the pause ends, so further zones entered meanwhile start no
        // second coroutine.
        if (IS_Win || CALL_Wait) return;
        CALL_Wait = true;
        if (BotAnimator) SetGrounded(true);
        StartCoroutine(WaitFor_Run());
    } else if (other.CompareTag("DeathTrigger")) {
        Destroy(gameObject());
    } else if (other.CompareTag("FinishTrigger")) {
        Log::Info("Bot finish");
        IS_Run = false;
        IS_Win = true;
    }
}

Co AI_Walking_Jump::WaitFor_Run() {
    co_await WaitForSeconds{1.0f};
    Target1 = {};
    IS_Run = false;
    // Whole numbers with the upper bound left out: 2 or 3 seconds.
    co_await WaitForSeconds{static_cast<float>(Random::Range(2, 4))};
    Run_AI_Anim();
    CALL_Wait = false;
}

}  // namespace ft
