/*
 * Decides whether a landing breaks the panel and carries out the break. Presses and outside
 * callers all go through BreakIt, which runs once: it disables the colliders, frees the platform's
 * obstacle, spawns the shards, gives the shake and sound, and destroys the panel's object last.
 * Separately, a coroutine begun in Start flashes BlinkGlass on panels that do not break by
 * impulse.
 */
#include "glassbridge/break_glass.hpp"

#include "glassbridge/platform.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "shell/captions.hpp"
#include "shell/feedback.hpp"

namespace ft {

// Either enabled threshold is enough, and reaching it exactly counts. At speed 1.5 and mass 2 the
// velocity test fails against 2, but the impulse of 3 passes its limit of 2 if BreakByImpulse is
// set.
bool BreakGlass::BreaksUnder(float relativeSpeed, float mass) const {
    if (BreakByVelocity && relativeSpeed >= BreakVelocity) return true;
    return BreakByImpulse && relativeSpeed * mass >= BreakImpulse;
}

void BreakGlass::OnPointerDown() {
    if (BreakByClick) BreakIt();
}

void BreakGlass::BreakIt() {
    if (broken_) return;
    broken_ = true;
    // Nothing may land on it again in this step or the next, whatever else the frame does.
    TakeCollidersOut();
    // Must come before the panel is destroyed, or an obstacle parented under it would go too.
    ReleaseObstacle();
    Shatter();
    Feedback::Shake(Blow::Shatter);
    if (BreakSound && SoundEmitter) {
        GameObject* sound = Instantiate(SoundEmitter, transform()->position(), transform()->rotation());
        Destroy(sound, SoundEmitterLifetime);
        Captions::Say("Glass shatters: that panel was fragile");
    }
    Destroy(gameObject());
}

void BreakGlass::TakeCollidersOut() {
    std::vector<Collider*> colliders;
    gameObject()->GetComponentsInChildren(colliders, true);
    for (Collider* c : colliders) c->SetEnabled(false);
}

void BreakGlass::ReleaseObstacle() {
    auto* platform = GetComponent<Platform>();
    if (!platform || !platform->Obstacle) return;
    GameObject& obstacle = *platform->Obstacle;
    obstacle.SetActive(true);
    // Detaching with the world pose kept leaves the obstacle where it stood.
    obstacle.transform()->SetParent(nullptr, true);
}

void BreakGlass::Shatter() {
    // Without a template the panel still goes, sounds and releases its obstacle.
    if (BrokenGlassGO.empty()) return;
    // The upper bound is left out, so three templates give 0 to 2; the empty list has already
    // returned.
    const auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(BrokenGlassGO.size())));
    GameObject* copy = Instantiate(BrokenGlassGO[pick], transform()->position(), transform()->rotation());
    // The copy has no parent, so the panel's world scale can serve as its local scale.
    copy->transform()->localScale = transform()->lossyScale();
    BrokenGlassInstance = copy;
    for (Transform* shard : copy->transform()->children()) {
        if (auto* renderer = shard->gameObject()->GetComponent<MeshRenderer>(); renderer && ShardMaterial)
            renderer->SetMaterial(ShardMaterial);
        if (auto* body = shard->gameObject()->GetComponent<Rigidbody>()) body->mass = ShardMass;
    }
    // A lifetime of zero or less leaves the shards in the scene.
    if (ShardsLifetime > 0) Destroy(copy, ShardsLifetime);
}

Co BreakGlass::WAit_For_Glass_Blink() {
    co_await WaitForSeconds{0.5f};
    if (BreakByImpulse) co_return;  // fragile panels never blink
    // Counted from the start, the hint shows at about 0.5 to 0.8 s and again from 1.1 to 4.1 s.
    ShowBlink(true);
    co_await WaitForSeconds{0.3f};
    ShowBlink(false);
    co_await WaitForSeconds{0.3f};
    ShowBlink(true);
    co_await WaitForSeconds{3.0f};
    ShowBlink(false);
}

void BreakGlass::ShowBlink(bool shown) {
    if (BlinkGlass) BlinkGlass->SetActive(shown);
}

}  // namespace ft
