#include "glassbridge/glass_breaker.hpp"

#include "glassbridge/ai_walking_jump.hpp"
#include "glassbridge/glass_game_manager.hpp"
#include "glassbridge/player.hpp"
#include "platform/physics/collision.hpp"

namespace ft {

void GlassBreaker::Awake() {
    body_ = GetComponent<Rigidbody>();
}

void GlassBreaker::FixedUpdate() {
    if (body_) vel = body_->velocity();
}

void GlassBreaker::OnCollisionEnter(const Collision& collision) {
    auto* panel = collision.gameObject ? collision.gameObject->GetComponent<BreakGlass>() : nullptr;
    if (!panel) return;
    g = panel;
    if (!body_) return;
    body_->SetVelocity(vel * panel->SlowdownCoefficient);
    // A panel that broke under someone else in this step: this jumper goes down the same gap, but the
    // panel does not break, sound or fall twice.
    if (panel->broken()) {
        StopJumper();
        return;
    }
    if (!panel->BreaksUnder(glm::length(collision.relativeVelocity), body_->mass)) return;
    panel->BreakIt();
    StopJumper();
    if (Glass_GameManager::instance && Glass_GameManager::instance->FallDown_sound)
        Glass_GameManager::instance->FallDown_sound->Play();
}

void GlassBreaker::StopJumper() {
    if (CompareTag("Player")) {
        if (auto* player = GetComponent<Player>()) player->ISGAME_Running = false;
    } else if (CompareTag("Bot")) {
        if (auto* walker = GetComponent<AI_Walking_Jump>()) {
            walker->IS_Win = true;
            walker->IS_Run = false;
        }
    }
}

}  // namespace ft
