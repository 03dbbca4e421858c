/*
 * Plays the level by holding keys: each frame PlayFrame reads the static light flag, holds Up
 * while it is false, and adds Left or Right when SidestepFor finds a blade in the way. StartLevel
 * presses the start button, and ReleaseAll drops the same three keys PlayFrame can hold.
 */
#include "redlight/red_light_autoplay.hpp"

#include <cmath>

#include "platform/core/world.hpp"
#include "redlight/game_manager.hpp"

namespace ft {
namespace {

class RedLightAutoplay : public AutoplayPolicy {
public:
    LevelFrame* Manager() const override { return GameManager::instance.get(); }

    void StartLevel(World& /*world*/, AutoplayControls& controls) override {
        controls.PressButton("HomeScreen_Pannel/Tap_ToStart");
    }

    void PlayFrame(World& world, AutoplayControls& controls) override {
        const bool green = !GameManager::headTime;
        // On red the sidestep is zero as well, so all three keys are up.
        const int side = green ? SidestepFor(world) : 0;
        controls.HoldKey(Key::Up, green);
        controls.HoldKey(Key::Left, side < 0);
        controls.HoldKey(Key::Right, side > 0);
    }

    void ReleaseAll(AutoplayControls& controls) override {
        for (const Key key : {Key::Up, Key::Left, Key::Right}) controls.HoldKey(key, false);
    }

private:
    // -1 left, 0 straight, 1 right: away from the centre of a blade just ahead.
    static int SidestepFor(const World& world) {
        const GameManager* manager = GameManager::instance.get();
        const GameObject* player = world.Find("Player");
        if (!player || !manager->Cutter_Blade_Obj || !manager->Cutter_Blade_Obj->activeInHierarchy())
            return 0;
        const Vec3 at = player->transform()->position();
        // Clear of a blade: its half width, the runner's radius and a margin.
        constexpr float kClearance = 2.1f, kLookAhead = 9.0f;
        for (const Transform* blade : manager->Cutter_Blade_Obj->transform()->children()) {
            const Vec3 b = blade->position();
            // Keeps blades from 0.5 behind to 9 ahead and less than 2.1 to the side. A runner at x
            // 1, z 20 and a blade at x 0, z 25 pass all three tests, giving 1, right.
            if (b.z < at.z - 0.5f || b.z > at.z + kLookAhead || std::abs(b.x - at.x) >= kClearance) continue;
            // An equal x counts as right, so a blade dead ahead still gets a step. The first match
            // in child order decides, not the nearest.
            return at.x >= b.x ? 1 : -1;
        }
        return 0;
    }
};

}  // namespace

std::unique_ptr<AutoplayPolicy> MakeRedLightAutoplay() {
    return std::make_unique<RedLightAutoplay>();
}

}  // namespace ft
