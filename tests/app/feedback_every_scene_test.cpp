// Every mini-game scene, as the game builds it, answers a hit with the red flash and a shake of its own
// camera, and gives the camera back exactly where the scene keeps it; a press anywhere ripples.
#include <gtest/gtest.h>

#include "app/scene_registry.hpp"
#include "cookie/cookie_scene.hpp"
#include "glassbridge/glass_bridge_scene.hpp"
#include "platform/config/settings.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "redlight/red_light_scene.hpp"
#include "shell/coin_burst.hpp"
#include "shell/feedback.hpp"
#include "shell/screen_flash.hpp"
#include "shell/tap_ripple.hpp"
#include "tests/shell/game_fixture.hpp"
#include "tugofwar/tug_war_game_manager.hpp"

namespace ft {
namespace {

const Settings kSettings{};  // built-in: the scenes keep a reference to it

class FeedbackEverySceneTest : public testing::GameFixture,
                               public ::testing::WithParamInterface<const char*> {
protected:
    FeedbackEverySceneTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        RegisterScenes(world, kSettings);
    }
    ~FeedbackEverySceneTest() override { Time::timeScale = 1; }
};

TEST_P(FeedbackEverySceneTest, AHitShakesTheSceneCameraAndGivesItBackWhereTheSceneKeepsIt) {
    Load(GetParam());
    Step(2);
    Time::timeScale = 1;  // the bridge holds its time until the start button
    RunFor(3);            // the jumper settles on its platform, and the camera following it
    Transform* camera = Camera::main()->transform();
    ASSERT_TRUE(CameraShake::instance);
    ASSERT_EQ(CameraShake::instance->transform(), camera);
    const Vec3 rest = camera->localPosition;

    Feedback::Hit();
    Step(3);
    EXPECT_NE(camera->localPosition, rest);
    EXPECT_TRUE(ScreenFlash::instance->Flash_Img->gameObject()->activeSelf());
    RunFor(CameraShake::instance->seconds + 0.1f);
    EXPECT_EQ(camera->localPosition, rest);
    EXPECT_FALSE(ScreenFlash::instance->Flash_Img->gameObject()->activeSelf());

    Input::InjectPointer({0.5f, 0.5f}, true);
    Step();
    Input::InjectPointer({0.5f, 0.5f}, false);
    int rings = 0;
    for (const auto& o : world.objects())
        if (o->name == "Ripple" && o->activeSelf()) ++rings;
    EXPECT_EQ(rings, 1);
    // Only the tug of war pays money, so only it has a counter for the coins to fly to.
    EXPECT_EQ(static_cast<bool>(CoinBurst::instance), std::string_view(GetParam()) == kTugWarSceneName);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FeedbackEverySceneTest,
                         ::testing::Values(kRedLightSceneName, kGlassBridgeSceneName, kCookieSceneName,
                                           kTugWarSceneName),
                         [](const auto& info) { return std::string(info.param).substr(9); });

}  // namespace
}  // namespace ft
