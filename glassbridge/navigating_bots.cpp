/*
 * Fills the bridge scene with bots that find their own way across. SpawnNavigatingBots checks the
 * two end platforms, sets up the navigation surface from the ground already in the world, places a
 * trigger volume on the start platform, and then makes each bot together with a target of its own
 * on the finish. Positions at both ends are read from the platforms' colliders, so they follow the
 * platforms' height and z when the layout changes.
 */
#include "glassbridge/navigating_bots.hpp"

#include <string>

#include "glassbridge/bot_contoller.hpp"
#include "glassbridge/glass_bridge_layout.hpp"
#include "glassbridge/jumper_body.hpp"
#include "glassbridge/platform.hpp"
#include "platform/anim/character_number.hpp"
#include "platform/anim/character_rig.hpp"
#include "platform/anim/standard_controllers.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/nav/nav_mesh_surface.hpp"
#include "platform/physics/box_collider.hpp"

namespace ft {
namespace {

using namespace glass_bridge_layout;

constexpr float kStartSpacing = 1.0f;  // between bots on the start platform
constexpr float kFinishDepth = 6.0f;   // how far onto the finish platform the bots head

// The world-space box of a platform's collider.
void Extent(const GameObject& platform, Vec3& min, Vec3& max) {
    // Needs a BoxCollider, which SpawnNavigatingBots checks for first. Rotation does not enter the
    // half size, so the result fits a platform that stands unrotated.
    const auto* box = platform.GetComponent<BoxCollider>();
    const Vec3 centre = platform.transform()->TransformPoint(box->center);
    const Vec3 half = box->size * platform.transform()->lossyScale() * 0.5f;
    min = centre - half;
    max = centre + half;
}

// Every panel and platform: the ground the mesh is built on, each an area that breaks with it.
void BuildMesh(const NavBotTuning& t) {
    auto* surface = NewObject("NavMesh")->AddComponent<NavMeshSurface>();
    surface->settings.cellSize = 0.1f;
    // Radius and height are the same values BuildNavigatingBot gives each agent; if they differed,
    // the mesh would describe gaps and clearances for a body of another size.
    surface->settings.agentRadius = t.radius;
    surface->settings.agentHeight = kJumperBodySize.y;
    surface->settings.jumpDistance = t.jumpDistance;
    surface->settings.jumpArcHeight = t.jumpHeight;
    for (const auto& o : World::Current().objects())
        if (auto* box = o->GetComponent<BoxCollider>(); box && !box->isTrigger && o->GetComponent<Platform>())
            surface->sources.emplace_back(box);
}

// The landing volume the bots start in: sturdy ground sets them off once game time runs.
Vec3 StartZone(GameObject& start, int count) {
    // Placed from the platform's top and its low-z edge; x is fixed at 0, the middle of the line
    // of bots.
    Vec3 min, max;
    Extent(start, min, max);
    const Vec3 centre{0, max.y + 1.0f, min.z + 1.5f};
    GameObject* zone = NewObject("NavBotStartZone", start.transform());
    zone->tag = "TriggerZone";
    zone->transform()->SetPosition(centre);
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // One spacing more than the bots need: for 2 bots it is 3 wide, and they stand at x = -0.5 and
    // 0.5, a full unit inside each end when the parent's scale is 1.
    box->size = {kStartSpacing * static_cast<float>(count + 1), 2.0f, 2.0f};
    // The height returned is the platform's top, not the middle of the zone, because the bots'
    // origins are at their feet.
    return {centre.x, max.y, centre.z};
}

Transform* Target(GameObject& finish, int index, int count) {
    Vec3 min, max;
    Extent(finish, min, max);
    GameObject* target = NewObject("NavBotTarget_" + std::to_string(index + 1));
    // Centres the line on x = 0: 3 bots get -1, 0 and 1. SpawnNavigatingBots uses the same formula
    // for the start, so each bot's target lies straight ahead of it.
    const float x = (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * kStartSpacing;
    target->transform()->SetPosition({x, max.y, min.z + kFinishDepth});
    return target->transform();
}

}  // namespace

GameObject* BuildNavigatingBot(int index, Vec3 position, Transform* target, const NavBotTuning& tuning) {
    GameObject* bot = NewObject("NavBot_" + std::to_string(index + 1));
    bot->tag = "Bot";
    // The bot has no parent, so its local position is its world position.
    bot->transform()->localPosition = position;
    AddJumperBody(bot, kBotMass, kBotLayer);
    auto* agent = bot->AddComponent<NavMeshAgent>();
    agent->speed = tuning.speed;
    agent->acceleration = tuning.acceleration;
    agent->radius = tuning.radius;
    agent->height = kJumperBodySize.y;
    agent->stoppingDistance = 0.1f;
    CharacterLook look;
    look.suit = look.trousers = TracksuitColor(20 + index);
    look.number = kPlayerNumber + 20 + index;
    BuildCharacter("Model", bot->transform(), look);
    bot->AddComponent<Animator>()->SetController(MakeJumperController());
    auto* controller = bot->AddComponent<BotContoller>();
    controller->Target1 = target;
    controller->myNavMeshAgent = agent;
    return bot;
}

std::vector<GameObject*> SpawnNavigatingBots(const NavBotTuning& tuning) {
    std::vector<GameObject*> bots;
    GameObject* start = World::Current().Find("StartPlatform");
    GameObject* finish = World::Current().Find("FinishPlatform");
    // Tested before the platforms, so that a count of zero turns the bots off without logging an
    // error.
    if (tuning.count == 0) return bots;
    if (!start || !finish || !start->GetComponent<BoxCollider>() || !finish->GetComponent<BoxCollider>()) {
        Log::Error("navigating bots: the bridge has no start or finish platform; no bot is made");
        return bots;
    }
    // Sources are gathered from the objects that exist at this moment; a panel added later would
    // not be among them.
    BuildMesh(tuning);
    const Vec3 centre = StartZone(*start, tuning.count);
    for (int i = 0; i < tuning.count; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(tuning.count - 1) / 2) * kStartSpacing;
        bots.push_back(
            BuildNavigatingBot(i, centre + Vec3(x, 0, 0), Target(*finish, i, tuning.count), tuning));
    }
    return bots;
}

}  // namespace ft
