/*
 * Carries a press through its effects in order: the guards, the needle, the catch if the piece
 * belongs to the shape, then the crack, the count, the crumbs and the fall. IS_Touch is set before
 * any of them and is not cleared here, so a piece goes through this once. A shape piece takes the
 * same path to the end, so it is counted as broken too.
 */
#include "cookie/cookie_break.hpp"

#include "cookie/cookie_game_manager.hpp"
#include "cookie/cookie_layers.hpp"
#include "cookie/tap_needle.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "shell/feedback.hpp"

namespace ft {

void Cookie_Break::Break() {
    Cookie_Game_Manager* manager = Cookie_Game_Manager::instance.get();
    // Without a running level (no manager, before the choice, after the end) a press breaks nothing.
    if (IS_Touch || !manager || !manager->IS_GAME_RUNNING) return;
    IS_Touch = true;
    if (Tap_Needle::instance) Tap_Needle::instance->ShowAtPointer();
    if (CompareTag("Cookie")) {
        Log::Info("Game Over...");
        // FallAway lowers the piece again, so a shape piece drops 0.05 + 0.03 = 0.08 in all.
        transform()->localPosition.y -= kShapeSink;
        manager->Kill_Player_Anim_Call();
        Feedback::Hit();
    }
    if (manager->CookieBreak_sound) manager->CookieBreak_sound->Play();
    ++manager->Current_Break;
    if (manager->Break_Particle_Obj)
        Instantiate(manager->Break_Particle_Obj, transform()->position(), transform()->rotation());
    FallAway();
}

void Cookie_Break::FallAway() {
    transform()->localPosition.y -= kBreakSink;
    Vec3 euler = transform()->localEulerAngles();
    euler.x = static_cast<float>(Random::Range(-5, 5));
    transform()->SetLocalEulerAngles(euler);
    // The exact concave mesh suits a piece at rest; a moving body needs a convex one, so the
    // switch comes before the Rigidbody.
    if (auto* collider = GetComponent<MeshCollider>()) {
        collider->convex = true;
        collider->layer = cookie_layers::kFallenPiece;
    }
    if (!GetComponent<Rigidbody>()) gameObject()->AddComponent<Rigidbody>();
}

}  // namespace ft
