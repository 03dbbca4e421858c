/*
 * Registers a hand-built tug-of-war scene under the real scene's name, so that a load by a test
 * and the reload after a collected reward both run the same builder. A test sets the tuning, the
 * stage switch and its extra builder first, then calls LoadMatch, which saves the levels, loads
 * the scene and runs one frame. After that it drives the match through the manager and the slider
 * and steps the world. The object pointers are filled by the builder, so they are null before the
 * first load and name new objects after each later one.
 */
#pragma once
// Tug-of-war scenes on a World with physics: the manager, the team lists, the power slider and, when
// a test wants them, the stage with both teams and the rope, with plain objects for the panels.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/saved_keys.hpp"
#include "tests/shell/game_fixture.hpp"
#include "tugofwar/tap_slider_logic.hpp"
#include "tugofwar/tug_war_game_manager.hpp"
#include "tugofwar/tug_war_people.hpp"
#include "tugofwar/tug_war_stage.hpp"
#include "tugofwar/tug_war_tuning.hpp"
#include "tugofwar/tw_game_manager.hpp"
#include "tugofwar/tw_ui_manager.hpp"

namespace ft::testing {

class TugWarFixture : public GameFixture {
protected:
    // The seed and the clock are global state, so both are set here to make the draws of a test
    // repeat whichever tests ran before it.
    TugWarFixture() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        Random::InitState(11);
        Time::Reset();
        world.RegisterScene(kTugWarSceneName, [this] { BuildLevel(); });
    }
    // Gravity is global too, and the builder changes it, so it is put back for the tests that
    // follow.
    ~TugWarFixture() override { Physics::gravity = {0, -9.81f, 0}; }

    void BuildLevel() {
        // A hundred times the usual 9.81; the expected fall speeds in the member tests are worked
        // out from this value.
        Physics::gravity = {0, -981, 0};
        manager = NewObject("TugWar_GameManager")->AddComponent<TugWar_GameManager>();
        manager->LevelTime = tuning.levelTime;
        manager->overtimeSeconds = tuning.overtime;
        AddFramePanels(*manager);
        manager->Gameplay_Pannel = Inactive("Gameplay_Pannel");
        manager->moneyRewardEffectWin = Inactive("moneyRewardEffectWin");
        manager->moneyRewardEffectLose = Inactive("moneyRewardEffectLose");
        manager->Timer_TXT = NewObject("Timer_TXT")->AddComponent<Text>();
        manager->LVL_NO_TXT = NewObject("LVL_NO_TXT")->AddComponent<Text>();
        manager->LVL_NO_TXT_GP = NewObject("LVL_NO_TXT_GP")->AddComponent<Text>();
        manager->LVL_NO_TXT_ADD = NewObject("LVL_NO_TXT_ADD")->AddComponent<Text>();
        teams = NewObject("TW_GameManager")->AddComponent<TW_GameManager>();
        ui = NewObject("TW_UIManager")->AddComponent<TW_UIManager>();
        ui->winRewardText = NewObject("winRewardText")->AddComponent<Text>();
        ui->loseRewardText = NewObject("loseRewardText")->AddComponent<Text>();
        slider = NewObject("Tap_Slider_Logic")->AddComponent<Tap_Slider_Logic>();
        slider->moveVal = tuning.moveVal;
        slider->disableWait = tuning.tapWindow;
        slider->powerBands = tuning.powerBands;
        GameObject* canvas = MakeCanvas("Canvas");
        slider->Tap_To_Move = MakeSlider("Tap_To_Move", canvas, UILayout::Stretch(), {.maxValue = 120});
        slider->Green_Target =
            MakeSlider("Green_Target", canvas, UILayout::Stretch(), {.maxValue = 100, .value = 50});
        // The stage needs the manager, the lists and the slider to exist already. The test's own
        // builder comes last so that it can change what the stage has filled in.
        if (withStage) BuildTugWarStage(*manager, *teams, *slider, tuning);
        if (build) build();
    }

    // Loads the scene at the saved levels and runs its first frame (the set-up).
    void LoadMatch(int towLevel = 0, int displayLevel = 0) {
        // Saved before the load, because the set-up in the first frame takes its time and captions
        // from these numbers.
        Store::SetInt(keys::TOW_LEVEL_NUMBER, towLevel);
        Store::SetInt(keys::DISPLAY_LEVEL_NUMBER, displayLevel);
        Load(kTugWarSceneName);
        Step();
    }

    float Power() const { return slider->Tap_To_Move->value(); }
    float RopeZ() const {
        // Without a stage there is no rope, and the height reads as 0.
        return slider->Rope_Object ? slider->Rope_Object->transform()->localPosition.z : 0;
    }
    GameObject* Member(const char* name) const { return world.Find(name); }

    // Read while the scene is built, so a change belongs before LoadMatch.
    TugWarTuning tuning;
    bool withStage = true;
    std::function<void()> build;  // more of the scene, after the rest
    TugWar_GameManager* manager = nullptr;
    TW_GameManager* teams = nullptr;
    TW_UIManager* ui = nullptr;
    Tap_Slider_Logic* slider = nullptr;
};

}  // namespace ft::testing
