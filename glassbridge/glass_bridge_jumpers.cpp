/*
 * Assembles the jumpers from two shared helpers: AddBody gives the physics and the glass breaking,
 * AddModel an animated figure as a child. Player and bots then differ in mass, layer, tag and the
 * component that controls them. Both builders register what they make, the player with the manager
 * and the bots with the start controller, so those two must exist first. SpawnBridgeBots numbers
 * its bots from the list it appends to, which lets a later call carry on from an earlier one.
 */
#include "glassbridge/glass_bridge_jumpers.hpp"

#include <string>

#include "glassbridge/ai_walking_jump.hpp"
#include "glassbridge/camera_follow.hpp"
#include "glassbridge/glass_breaker.hpp"
#include "glassbridge/glass_bridge_layout.hpp"
#include "glassbridge/glass_bridge_tuning.hpp"
#include "glassbridge/glass_game_manager.hpp"
#include "glassbridge/jumper_body.hpp"
#include "glassbridge/player.hpp"
#include "glassbridge/ui.hpp"
#include "platform/anim/character_number.hpp"
#include "platform/anim/character_rig.hpp"
#include "platform/anim/standard_controllers.hpp"
#include "platform/core/world.hpp"
#include "platform/particles/particle_presets.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"

namespace ft {
namespace {

using namespace glass_bridge_layout;

// A jumper's body, with the soles that stop a landing on its panel, and the glass breaking under it.
Rigidbody* AddBody(GameObject* jumper, float mass, int layer) {
    const JumperBody parts = AddJumperBody(jumper, mass, layer);
    parts.box->friction = kJumperFriction;
    jumper->AddComponent<GlassBreaker>();
    return parts.body;
}

// The animator sits on the model, not on the jumper, so the controlling component gets it through
// the returned pointer.
Animator* AddModel(GameObject* jumper, const CharacterLook& look) {
    GameObject* model = BuildCharacter("Model", jumper->transform(), look);
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(MakeJumperController());
    return animator;
}

}  // namespace

GameObject* BuildJumper(Glass_GameManager& manager, Camera& camera) {
    GameObject* jumper = NewObject("Player");
    jumper->tag = "Player";
    jumper->transform()->localPosition = kPlayerStart;
    AddBody(jumper, kPlayerMass, kPlayerLayer);
    auto* player = jumper->AddComponent<Player>();
    CharacterLook look;
    look.suit = look.trousers = {0.05f, 0.55f, 0.45f, 1};
    look.number = kPlayerNumber;
    player->PlayerAnimator = AddModel(jumper, look);
    GameObject* confetti = NewObject("Confetti", jumper->transform());
    confetti->transform()->localPosition = {0, 2.5f, 0};
    MakeConfetti(*confetti);
    // Inactive from the start, so none shows until something activates it through the player's
    // Confetti field.
    confetti->SetActive(false);
    player->Confetti = confetti;
    // Made without a parent, so it does not move along with the jumper.
    player->JumpDistance = NewObject("JumpDistance");
    manager.player_Obj = jumper;

    auto* follow = camera.gameObject()->AddComponent<CameraFollow>();
    follow->target = jumper->transform();
    camera.transform()->SetLocalEulerAngles({20, 0, 0});
    return jumper;
}

std::vector<GameObject*> SpawnBridgeBots(UI& starter, const GlassBridgeTuning& tuning) {
    std::vector<GameObject*> made;
    // Read once before the loop, because the list grows inside it.
    const size_t first = starter.ALL_AI_BOT.size();
    for (int i = 0; i < tuning.bots; ++i) {
        // Counts across calls: with 4 bots already listed, the next has n = 4 and is named Bot_5.
        const size_t n = first + static_cast<size_t>(i);
        GameObject* bot = NewObject("Bot_" + std::to_string(n + 1));
        bot->tag = "Bot";
        // Two files beside the player, the first to leave nearest the bridge.
        const float side = n % 2 == 0 ? -1.0f : 1.0f;
        // The whole-number division n / 2 gives each pair one depth: bots 0 and 1 stand at z =
        // -1.6, bots 2 and 3 at z = -2.5.
        bot->transform()->localPosition = {side * 1.6f, 0,
                                           kPlayerStart.z - 0.6f - 0.9f * static_cast<float>(n / 2)};
        AddBody(bot, kBotMass, kBotLayer);
        auto* walker = bot->AddComponent<AI_Walking_Jump>();
        walker->zSpeed = tuning.botSpeed;
        walker->way = tuning.botWalk;
        CharacterLook look;
        look.suit = look.trousers = TracksuitColor(static_cast<int>(n) + 1);
        // Numbers run on from the player's, so no bot wears the same one.
        look.number = kPlayerNumber + 1 + static_cast<int>(n);
        walker->BotAnimator = AddModel(bot, look);
        starter.ALL_AI_BOT.push_back(bot);
        // Holds this call's bots only, while the starter's list keeps the earlier ones too.
        made.push_back(bot);
    }
    return made;
}

}  // namespace ft
