#include "glassbridge/bot_contoller.hpp"

#include "glassbridge/break_glass.hpp"
#include "glassbridge/platform.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"

namespace ft {
namespace {

constexpr float kFallingMass = 100;
constexpr Vec3 kFallingBox{0.05f, 0.05f, 0.05f};

// The panel a landing volume belongs to: on its own object or the nearest ancestor.
Platform* PlatformOf(Collider& volume) {
    for (Transform* t = volume.transform(); t; t = t->parent())
        if (auto* p = t->gameObject()->GetComponent<Platform>()) return p;
    return nullptr;
}

}  // namespace

void BotContoller::Awake() {
    BotAnimator = GetComponent<Animator>();
    BotRigidbody = GetComponent<Rigidbody>();
    if (myNavMeshAgent && Target1) myNavMeshAgent->SetDestination(Target1->position());
    IS_Dance = false;
}

void BotContoller::Start() {
    myNavMeshAgent = GetComponent<NavMeshAgent>();
    if (myNavMeshAgent) myNavMeshAgent->isStopped = true;
}

void BotContoller::Update() {
    if (IS_Dance) {
        if (myNavMeshAgent) myNavMeshAgent->SetEnabled(false);
        SetBool("Idle2", true);
        // Our bridge animator dances on "Finish"; "Idle2" alone would only stand.
        SetBool("Finish", true);
        return;
    }
    const Vec3 v = myNavMeshAgent ? myNavMeshAgent->velocity() : Vec3(0.0f);
    if (v.x > 0 || v.z > 0) {
        if (IsGrounded) SetBool("isRunning", true);
    } else {
        SetBool("isRunning", false);
    }
    if (v.y > 0 && IsGrounded && BotAnimator) BotAnimator->SetTrigger("isJumping");
}

void BotContoller::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("TriggerZone")) {
        SetGrounded(true);
        Platform* panel = PlatformOf(other);
        if (!panel) return;  // a volume without a panel is a fault of the scene: nothing to follow
        if (panel->type == PlatformType::Sturdy)
            StartCoroutine(WaitingForBots());
        else
            DropThrough(*panel);
    } else if (other.CompareTag("DeathTrigger")) {
        Destroy(gameObject());
    } else if (other.CompareTag("FinishTrigger")) {
        Log::Info("Bot finish");
        StartCoroutine(Wait_For_Stop());
    }
}

void BotContoller::OnTriggerStay(Collider& other) {
    if (other.CompareTag("TriggerZone")) SetGrounded(true);
}

void BotContoller::OnTriggerExit(Collider& other) {
    if (other.CompareTag("TriggerZone")) SetGrounded(false);
}

// Heavy and almost without a collider the bot drops; the panel is broken at once as well, since a
// panel left whole would still carry even that small box.
void BotContoller::DropThrough(Platform& panel) {
    if (myNavMeshAgent) myNavMeshAgent->SetEnabled(false);
    if (BotRigidbody) BotRigidbody->mass = kFallingMass;
    if (auto* box = GetComponent<BoxCollider>()) box->size = kFallingBox;
    if (auto* glass = panel.GetComponent<BreakGlass>()) glass->BreakIt();
}

Co BotContoller::WaitingForBots() {
    co_await WaitForSeconds{0.3f};
    if (myNavMeshAgent && myNavMeshAgent->isActiveAndEnabled()) {
        myNavMeshAgent->isStopped = true;
        SetBool("Idle2", true);
        co_await WaitForSeconds{Random::Range(2.0f, 4.0f)};
    }
    Log::Info("kontrol1");
    if (!myNavMeshAgent || !myNavMeshAgent->isActiveAndEnabled() || !myNavMeshAgent->isStopped) co_return;
    Log::Info("kontrol2");
    myNavMeshAgent->isStopped = false;
    if (Target1) myNavMeshAgent->SetDestination(Target1->position());
    SetBool("Idle2", false);
}

Co BotContoller::Wait_For_Stop() {
    co_await WaitForSeconds{Random::Range(2.0f, 5.0f)};
    SetBool("Idle2", true);
    IS_Dance = true;
}

void BotContoller::SetGrounded(bool grounded) {
    IsGrounded = grounded;
    SetBool("inAir", !grounded);
    SetBool("IsGrounded", grounded);
}

void BotContoller::SetBool(const char* name, bool value) {
    if (BotAnimator) BotAnimator->SetBool(name, value);
}

}  // namespace ft
