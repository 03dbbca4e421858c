// On a phone held upright (the default window, 388 x 691) what each scene is about stays in sight:
// below the top bar or the title card, above the controls or the start panel's texts, and inside the
// width of the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scene_registry.hpp"
#include "cookie/cookie_game_manager.hpp"
#include "cookie/cookie_layout.hpp"
#include "cookie/cookie_scene.hpp"
#include "cookie/cookie_tuning.hpp"
#include "glassbridge/camera_follow.hpp"
#include "glassbridge/glass_bridge_layout.hpp"
#include "glassbridge/glass_bridge_scene.hpp"
#include "platform/config/settings.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"
#include "redlight/red_light_layout.hpp"
#include "redlight/red_light_scene.hpp"
#include "shell/level_frame_ui.hpp"
#include "tests/shell/game_fixture.hpp"
#include "tugofwar/tug_war_game_manager.hpp"

namespace ft {
namespace {

const Settings kSettings{};
constexpr Vec2 kPhone{388, 691};
using Steps = std::function<void(int frames)>;

// Active or not: the joystick waits hidden on the start panel.
GameObject* Named(std::string_view name) {
    for (const auto& o : World::Current().objects())
        if (o->name == name) return o.get();
    return nullptr;
}

Vec3 At(const char* name) {
    return Named(name)->transform()->position();
}

// 0..1 from the top of the screen.
float BottomOf(const char* name) {
    return Named(name)->GetComponent<RectTransform>()->ScreenRect(kPhone).max().y / kPhone.y;
}
float TopOf(const char* name) {
    return Named(name)->GetComponent<RectTransform>()->ScreenRect(kPhone).min().y / kPhone.y;
}

std::vector<Vec3> DollAtTheFinish(const Steps&) {
    Named("Player")->transform()->SetPosition({0, 0, red_light_layout::kFinishZ - 0.3f});
    // The top of the hair and the chin.
    return {At("Head") + Vec3(0, 1.2f, 0), At("Head") - Vec3(0, 1.2f, 0)};
}

std::vector<Vec3> RunnerOnTheStartPanel(const Steps&) {
    const Vec3 feet = At("Player");
    return {feet, feet + Vec3(0, 1.9f, 0)};
}

std::vector<Vec3> NextRowFromTheFirst(const Steps&) {
    using namespace glass_bridge_layout;
    Named("Player")->transform()->SetPosition({kPanelCentreX, 0, RowZ(0)});
    Camera::main()->GetComponent<CameraFollow>()->Snap();
    std::vector<Vec3> corners;
    for (float x : {-1.0f, 1.0f})
        for (float end : {-1.0f, 1.0f})
            corners.push_back({x * (kPanelCentreX + kPanelWidth / 2), 0, RowZ(1) + end * kPanelLength / 2});
    return corners;
}

std::vector<Vec3> TinWhileCarving(const Steps& step) {
    Cookie_Game_Manager::instance->BT_Select_Cookie();
    step(180);  // the view has eased in
    const Vec3 c = cookie_layout::kCookieCentre;
    const float rim = CookieTuning::Load().cut.radius + cookie_layout::kTinMargin;
    return {c + Vec3(-rim, 0, 0), c + Vec3(rim, 0, 0), c + Vec3(0, 0, -rim), c + Vec3(0, 0, rim)};
}

// Every slot of both teams, bought or not, feet and heads (the stage is in centimetres).
std::vector<Vec3> BothTeamsWhileShopping(const Steps&) {
    std::vector<Vec3> ends;
    for (const auto& o : World::Current().objects())
        if (o->tag == "Player" || o->tag == "Bot")
            for (float height : {0.0f, 180.0f})
                ends.push_back(o->transform()->position() + Vec3(0, height, 0));
    return ends;
}

struct Framing {
    const char* what;
    const char* scene;
    const char* above;  // the element the points must lie below
    const char* below;  // and the one they must lie above; nullptr: the advert banner's band
    std::function<std::vector<Vec3>(const Steps&)> pose;  // the moment shown, after the first frame
};

class FramingEverySceneTest : public testing::GameFixture {
protected:
    FramingEverySceneTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        RegisterScenes(world, kSettings);
    }
};

TEST_F(FramingEverySceneTest, WhatEachSceneIsAboutLiesClearOfTheInterface) {
    const Framing cases[] = {
        {"the doll's head at the finish", kRedLightSceneName, "Gameplay_HUD", "Joystick", DollAtTheFinish},
        {"the runner on the start panel", kRedLightSceneName, "Title_Card", "TapToStart",
         RunnerOnTheStartPanel},
        {"the next row", kGlassBridgeSceneName, "Gameplay_Pannel", "BT_Left_Move", NextRowFromTheFirst},
        {"the cookie's tin", kCookieSceneName, "Gameplay_Pannel", nullptr, TinWhileCarving},
        {"both teams in the shop", kTugWarSceneName, "Title_Card", "TapToStart", BothTeamsWhileShopping},
    };
    for (const Framing& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.scene);
        Step();
        const std::vector<Vec3> points = c.pose([this](int frames) { Step(frames); });
        ASSERT_FALSE(points.empty());
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        camera->aspect = kPhone.x / kPhone.y;
        const float top = BottomOf(c.above);
        const float bottom = c.below ? TopOf(c.below) : kBannerTop;
        for (Vec3 p : points) {
            const Vec3 s = camera->WorldToScreenPoint(p);
            EXPECT_GT(s.z, 0) << "in front of the camera";
            EXPECT_GT(s.x, 0.0f);
            EXPECT_LT(s.x, 1.0f);
            EXPECT_GT(s.y, top) << "under the interface above it";
            EXPECT_LT(s.y, bottom) << "under the interface below it";
        }
    }
}

}  // namespace
}  // namespace ft
