#include "cookie/cookie_autoplay.hpp"

#include <cmath>
#include <vector>

#include "cookie/cookie_break.hpp"
#include "cookie/cookie_game_manager.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

namespace ft {
namespace {

constexpr int kFramesBetweenTaps = 6;  // ten taps a second
// The view must have settled: a tap is aimed in one frame and lands in the next.
constexpr float kSettledFieldOfView = 0.3f;
// A tap lands within this much of its aim (screen fractions): every point around it must be the piece.
constexpr float kAimMargin = 0.012f;
constexpr float kTowardCorner[] = {0.0f, 0.35f, 0.6f};

class CookieAutoplay : public AutoplayPolicy {
public:
    LevelFrame* Manager() const override { return Cookie_Game_Manager::instance.get(); }
    void OnSceneStart(World&) override { wait_ = 0; }
    void StartLevel(World&, AutoplayControls& controls) override {
        controls.PressButton("HomeScreen_Pannel/BT_Select_Cookie");
    }
    void PlayFrame(World&, AutoplayControls& controls) override;
    void ReleaseAll(AutoplayControls&) override {}

private:
    static bool Settled(const Camera& camera) {
        return std::abs(camera.fieldOfView - Cookie_Game_Manager::kPlayFieldOfView) < kSettledFieldOfView;
    }
    static bool Aim(const Camera& camera, const Cookie_Break& piece, Vec2& point);
    static bool RayMeets(const Camera& camera, Vec2 point, const Cookie_Break& piece);

    int wait_ = 0;
};

void CookieAutoplay::PlayFrame(World&, AutoplayControls& controls) {
    const Cookie_Game_Manager* manager = Cookie_Game_Manager::instance.get();
    const Camera* camera = Camera::main();
    if (!manager || !camera || manager->IS_Kill_Player || !manager->chosenCookie() || !Settled(*camera))
        return;
    if (wait_ > 0 && --wait_ > 0) return;
    const Transform* carve = manager->chosenCookie()->transform()->Find("Carve_Pieces");
    if (!carve) return;
    for (const Transform* child : carve->children()) {
        const auto* piece = child->GetComponent<Cookie_Break>();
        Vec2 point;
        if (!piece || piece->isTouched() || !Aim(*camera, *piece, point)) continue;
        controls.Tap(point);
        wait_ = kFramesBetweenTaps;
        return;
    }
}

// Points from the piece's middle toward each corner of its top face, the first that is safe.
bool CookieAutoplay::Aim(const Camera& camera, const Cookie_Break& piece, Vec2& point) {
    const auto* collider = piece.GetComponent<MeshCollider>();
    if (!collider) return false;
    const Transform* t = piece.transform();
    for (float toward : kTowardCorner)
        for (const Vec3& corner : collider->vertices()) {
            if (corner.y <= 0) continue;  // the top face, which the camera sees
            const Vec3 screen = camera.WorldToScreenPoint(t->TransformPoint(corner * toward));
            point = {screen.x, screen.y};
            if (screen.z > 0 && RayMeets(camera, point, piece)) return true;
            if (toward == 0.0f) break;  // the middle is one point
        }
    return false;
}

bool CookieAutoplay::RayMeets(const Camera& camera, Vec2 point, const Cookie_Break& piece) {
    const Vec2 around[] = {{0, 0}, {kAimMargin, 0}, {-kAimMargin, 0}, {0, kAimMargin}, {0, -kAimMargin}};
    for (Vec2 offset : around) {
        const ViewRay ray = camera.ScreenPointToRay(point + offset);
        RaycastHit hit;
        if (!Physics::Raycast(ray.origin, ray.direction, hit) ||
            hit.collider->gameObject() != piece.gameObject())
            return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<AutoplayPolicy> MakeCookieAutoplay() {
    return std::make_unique<CookieAutoplay>();
}

}  // namespace ft
