#pragma once
// The glass-bridge scene on a World with physics and the program's press routing, loaded straight or
// with a tuning the test sets, and ways to press its buttons and step until something holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/press_router.hpp"
#include "glassbridge/glass_bridge_scene.hpp"
#include "glassbridge/glass_game_manager.hpp"
#include "glassbridge/platform.hpp"
#include "glassbridge/player.hpp"
#include "glassbridge/ui.hpp"
#include "platform/core/random.hpp"
#include "platform/nav/nav_world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/button.hpp"
#include "shell/autoplay_policy.hpp"
#include "shell/saved_keys.hpp"
#include "tests/shell/game_fixture.hpp"

namespace ft::testing {

class GlassBridgeFixture : public GameFixture {
protected:
    GlassBridgeFixture() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        world.AddSystem(std::make_unique<NavWorld>());
        world.AddSystem(std::make_unique<PressRouter>(world, [] { return Vec2(540, 960); }));
        Random::InitState(5);
        tuning = GlassBridgeTuning::Load();
        world.RegisterScene(kGlassBridgeSceneName, [this] { BuildGlassBridgeScene(tuning); });
    }

    // Loads the bridge at a glass level and runs its first frame.
    void LoadBridge(int level = 0) {
        Store::SetInt(keys::GLASS_LEVEL_NUMBER, level);
        Load(kGlassBridgeSceneName);
        Step();
        manager = Glass_GameManager::instance.get();
        player = World::Current().Find("Player")->GetComponent<Player>();
    }

    // Presses a button found by name anywhere in the scene; false when it is not there or not shown.
    bool Press(std::string_view name) {
        for (const auto& o : world.objects())
            if (o->name == name && o->activeInHierarchy())
                if (auto* button = o->GetComponent<Button>()) return button->Press();
        return false;
    }

    // Presses start and steps through the countdown until the player may jump.
    bool StartAndCountDown() {
        return Press("BT_TAP_TO_Start") && StepUntil([this] { return player->ISGAME_Running; }, 6);
    }

    // Standing on a panel and no longer moving: a jump now starts from rest.
    bool Settled() const { return player->CanJump() && glm::length(player->rb->velocity()) < 0.05f; }

    // The panel of a row (0 first) on a side, or nullptr once it is gone.
    GameObject* Panel(int row, Player::Direction side) const {
        GameObject* rowObject = world.Find("Row_" + std::to_string(row + 1));
        if (!rowObject) return nullptr;
        Transform* t = rowObject->transform()->Find(side == Player::Direction::left ? "Glass_L" : "Glass_R");
        return t ? t->gameObject() : nullptr;
    }
    // Whether a panel is sturdy (carries a jumper) by what the row's set-up wrote.
    static bool Sturdy(const GameObject* panel) {
        return panel && panel->GetComponent<Platform>()->type == PlatformType::Sturdy;
    }

    GlassBridgeTuning tuning;
    Glass_GameManager* manager = nullptr;
    Player* player = nullptr;
};

// The bridge played by a policy through the buttons a person presses.
class GlassBridgePlayFixture : public GlassBridgeFixture, public AutoplayControls {
public:
    // The last name of the path, as a tap on the button would find it.
    bool PressButton(std::string_view path) override {
        const size_t slash = path.rfind('/');
        return Press(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    void Tap(Vec2 /*screenPoint*/) override {}
    void HoldKey(Key /*key*/, bool /*down*/) override {}
    Vec2 ScreenSize() const override { return {540, 960}; }

protected:
    enum class Outcome { Won, Lost, Stuck };

    // Plays the loaded level to its dialog, as the program's autoplay loop drives a policy.
    Outcome PlayLoadedLevel(AutoplayPolicy& policy) {
        policy.OnSceneStart(world);
        for (int frame = 0; frame < 120 * 60; ++frame) {
            if (manager->LVL_Compl_Dialog->activeSelf()) return Outcome::Won;
            if (manager->Lvl_Fail_Dialog->activeSelf()) return Outcome::Lost;
            if (manager->HomeScreen_Pannel->activeSelf() && frame % 60 == 0) policy.StartLevel(world, *this);
            if (manager->IS_GAME_RUNNING) policy.PlayFrame(world, *this);
            Step();
        }
        return Outcome::Stuck;
    }
};

}  // namespace ft::testing
