// Every mini-game scene, as the game builds it, carries the cues for players who cannot rely on colour
// or sound, and its pop-up offers their switches; a sound that carries a rule is captioned in its scene.
#include <gtest/gtest.h>

#include "app/scene_registry.hpp"
#include "cookie/cookie_scene.hpp"
#include "glassbridge/break_glass.hpp"
#include "glassbridge/glass_bridge_scene.hpp"
#include "platform/config/settings.hpp"
#include "platform/physics/physics_world.hpp"
#include "redlight/red_light_scene.hpp"
#include "shell/captions.hpp"
#include "shell/saved_keys.hpp"
#include "shell/screen_flash.hpp"
#include "tests/shell/game_fixture.hpp"
#include "tugofwar/tug_war_game_manager.hpp"

namespace ft {
namespace {

const Settings kSettings{};  // built-in: the scenes keep a reference to it

class AccessEverySceneTest : public testing::GameFixture {
protected:
    AccessEverySceneTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        RegisterScenes(world, kSettings);
    }

    // Active or not.
    GameObject* Named(std::string_view name) const {
        for (const auto& o : world.objects())
            if (o->name == name) return o.get();
        return nullptr;
    }

    void Open(const char* scene) {
        Load(scene);
        Step();
    }
};

TEST_F(AccessEverySceneTest, EverySceneHasTheCuesAndTheirSwitches) {
    for (const char* scene :
         {kRedLightSceneName, kGlassBridgeSceneName, kCookieSceneName, kTugWarSceneName}) {
        SCOPED_TRACE(scene);
        Store::SetInt(keys::ACCESS_DEFAULT_ValueSET, 0);
        Open(scene);
        EXPECT_EQ(Store::GetInt(keys::ACCESS_DEFAULT_ValueSET), 100)
            << "the defaults are written in every scene";
        for (const char* name :
             {"Access_ON_Off_CAPTIONS", "Access_ON_Off_MOTION", "Clock_Pulse", "Caption_Obj"})
            EXPECT_NE(Named(name), nullptr) << name;
        // The previous scene's are gone with it, so these are this scene's own.
        EXPECT_TRUE(Captions::instance);
        EXPECT_TRUE(ScreenFlash::instance);
    }
}

TEST_F(AccessEverySceneTest, GlassBreakingIsCaptionedWithTheSoundOff) {
    Store::SetInt(keys::S_M_V_DEFAULT_ValueSET, 100);
    Store::SetFloat(keys::Sound_Volume, 0.0f);
    Open(kGlassBridgeSceneName);
    BreakGlass* panel = nullptr;
    for (const auto& o : world.objects())
        if (auto* glass = o->GetComponent<BreakGlass>(); glass && !panel) panel = glass;
    ASSERT_NE(panel, nullptr);
    panel->BreakIt();
    Step();
    const GameObject* caption = Named("Caption_Obj");
    ASSERT_TRUE(caption->activeSelf());
    EXPECT_EQ(caption->GetComponentInChildren<Text>()->text, "Glass shatters: that panel was fragile");
}

}  // namespace
}  // namespace ft
