/*
 * When something tagged Bot enters, one of the two targets becomes its walker's landing point,
 * which AI_Walking_Jump then glides to in its Update, and its body gets an upward impulse.
 */
#include "glassbridge/ai_jump_trigger.hpp"

#include "glassbridge/ai_walking_jump.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft {

void AI_Jump_Trigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Bot")) return;
    const int a = Random::Range(0, 2);
    const Ref<GameObject>& first = a == 1 ? Target2 : Target1;
    const Ref<GameObject>& second = a == 1 ? Target1 : Target2;
    // An empty pick falls back to the other target; with both empty the walker's target is left
    // alone, yet the kick still follows.
    const Ref<GameObject>& chosen = first ? first : second;
    GameObject& bot = *other.gameObject();
    if (chosen)
        if (auto* walker = bot.GetComponent<AI_Walking_Jump>()) walker->Target1 = chosen->transform();
    // The kick scales with the step the bot entered in, as the bots were tuned.
    if (auto* body = bot.GetComponent<Rigidbody>())
        body->AddForce(transform()->up() * (kKick * Time::deltaTime), ForceMode::Impulse);
}

}  // namespace ft
