/*
 * Assembles the whole scene in code: gravity and camera first, then the managers with their tuning
 * values, and last the interface, shop and stage, which take those managers by reference. The
 * order matters, since BuildTugWarShop reaches through the manager's panels and dialogs and so has
 * to run after BuildTugWarInterface.
 */
#include "tugofwar/tug_war_scene.hpp"

#include "platform/core/world.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "shell/feedback_builder.hpp"
#include "shell/scene_basics.hpp"
#include "tugofwar/money_and_upgrade_manager.hpp"
#include "tugofwar/shop_tuning.hpp"
#include "tugofwar/tap_slider_logic.hpp"
#include "tugofwar/tug_war_game_manager.hpp"
#include "tugofwar/tug_war_shop_ui.hpp"
#include "tugofwar/tug_war_stage.hpp"
#include "tugofwar/tug_war_ui.hpp"
#include "tugofwar/tw_game_manager.hpp"
#include "tugofwar/tw_ui_manager.hpp"

namespace ft {
namespace {

// The stage is laid out in centimetres, so its gravity is too.
constexpr Vec3 kGravityCm{0, -981, 0};
constexpr float kCentimetresPerMetre = 100;

}  // namespace

void BuildTugWarScene() {
    BuildTugWarScene(TugWarTuning::Load());
}

void BuildTugWarScene(const TugWarTuning& tuning) {
    // Gravity is global state, not part of the scene's objects, and TugWarPeople multiplies this
    // same value for its extra pull, so changing it alters both parts of a fall.
    Physics::gravity = kGravityCm;
    Camera* camera =
        AddSceneBasics({.sky = {{0.3f, 0.42f, 0.75f, 1}, {0.85f, 0.75f, 0.7f, 1}, {0.3f, 0.25f, 0.25f, 1}},
                        .ambient = {0.5f, 0.48f, 0.5f, 1},
                        .cameraPosition = {320, 1300, 1050},
                        .cameraEuler = {48, 196, 0},
                        .fieldOfView = 62});
    // The clip planes are in centimetres as well: 10 cm to 200 m, far enough to take in the 120 m
    // wide ground.
    camera->nearClip = 10;
    camera->farClip = 20000;
    auto* manager = NewObject("TugWar_GameManager")->AddComponent<TugWar_GameManager>();
    manager->LevelTime = tuning.levelTime;
    manager->overtimeSeconds = tuning.overtime;
    auto* teams = NewObject("TW_GameManager")->AddComponent<TW_GameManager>();
    auto* ui = NewObject("TW_UIManager")->AddComponent<TW_UIManager>();
    auto* slider = NewObject("Tap_Slider_Logic")->AddComponent<Tap_Slider_Logic>();
    slider->moveVal = tuning.moveVal;
    slider->disableWait = tuning.tapWindow;
    slider->powerBands = tuning.powerBands;
    auto* money = NewObject("MoneyAndUpgradeManager")->AddComponent<MoneyAndUpgradeManager>();
    BuildTugWarInterface(*manager, *ui, *slider);
    BuildTugWarShop(*manager, *money, *ui, *teams, ShopTuning::Load());
    BuildTugWarStage(*manager, *teams, *slider, tuning);
    AddCameraShake(*camera, kCentimetresPerMetre);
}

}  // namespace ft
