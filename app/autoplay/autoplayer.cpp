#include "app/autoplay/autoplayer.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/automation/object_path.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/rect_transform.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/red_light_scene.hpp"
#include "shell/loading_scene.hpp"

namespace ft {
namespace {

// A player reads the dialog before pressing on.
constexpr double kDialogPause = 0.6;

}  // namespace

Autoplayer::Autoplayer(World& world, std::function<Vec2()> screenSize, std::ostream& out)
    : world_(world), screenSize_(std::move(screenSize)), out_(out) {}

void Autoplayer::BeforeFrame() {
    if (finished_) return;
    if (world_.sceneName() != scene_) OnSceneChanged();
    if (scene_ == kRedLightSceneName) {
        PlayRedLight();
    } else if (scene_ == kLoadingSceneName && Time::unscaledTime - sceneStart_ > kStuckSeconds) {
        out_ << "autoplay: the loading screen could not open the next scene; stopping after " << levelsPlayed_
             << " level(s)" << std::endl;
        finished_ = true;
    }
}

void Autoplayer::OnSceneChanged() {
    scene_ = world_.sceneName();
    sceneStart_ = Time::unscaledTime;
    tapped_ = false;
    levelReported_ = false;
    endSeen_ = -1;
    HoldForward(false);
    HoldSideways(0);
}

void Autoplayer::PlayRedLight() {
    GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    if (!tapped_) {
        tapped_ = PressButton("HomeScreen_Pannel/Tap_ToStart");
        return;
    }
    if (manager->IS_GAME_RUNNING) {
        // Walk while the doll sings, freeze the moment it turns; step aside of a blade ahead.
        const bool green = !GameManager::headTime;
        HoldForward(green);
        HoldSideways(green ? SidestepFor(*manager) : 0);
        return;
    }
    HoldForward(false);
    HoldSideways(0);
    const bool won = manager->LVL_Compl_Dialog && manager->LVL_Compl_Dialog->activeSelf();
    const bool lost = manager->Lvl_Fail_Dialog && manager->Lvl_Fail_Dialog->activeSelf();
    if (!won && !lost) return;
    if (!levelReported_) FinishLevel(won, manager->LVL_NO_TXT ? manager->LVL_NO_TXT->text : "Level");
    if (endSeen_ < 0) endSeen_ = Time::unscaledTime;
    if (Time::unscaledTime - endSeen_ >= kDialogPause)
        PressButton(won ? "LVL_Compl_Dialog/Restart_BT" : "Lvl_Fail_Dialog/Restart_BT");
}

void Autoplayer::FinishLevel(bool won, std::string_view caption) {
    levelReported_ = true;
    ++levelsPlayed_;
    levelsWon_ += won;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", Time::unscaledTime - sceneStart_);
    out_ << "autoplay: " << scene_ << " " << caption << ": " << (won ? "won" : "lost") << " after " << seconds
         << " s" << std::endl;
}

bool Autoplayer::PressButton(std::string_view path) {
    GameObject* button = FindByPath(world_, path);
    if (!button || !button->activeInHierarchy()) return false;
    const auto* rect = button->GetComponent<RectTransform>();
    if (!rect) return false;
    const Vec2 size = screenSize_();
    const Vec2 point = rect->ScreenRect(size).center() / size;
    Input::InjectPointer(point, true);
    Input::InjectPointer(point, false);
    return true;
}

int Autoplayer::SidestepFor(const GameManager& manager) const {
    const GameObject* player = world_.Find("Player");
    if (!player || !manager.Cutter_Blade_Obj || !manager.Cutter_Blade_Obj->activeInHierarchy()) return 0;
    const Vec3 at = player->transform()->position();
    // Clear of a blade: its half width, the runner's radius and a margin.
    constexpr float kClearance = 2.1f, kLookAhead = 9.0f;
    for (const Transform* blade : manager.Cutter_Blade_Obj->transform()->children()) {
        const Vec3 b = blade->position();
        if (b.z < at.z - 0.5f || b.z > at.z + kLookAhead || std::abs(b.x - at.x) >= kClearance) continue;
        return at.x >= b.x ? 1 : -1;  // away from its centre
    }
    return 0;
}

void Autoplayer::HoldSideways(int direction) {
    if (direction == sideways_) return;
    if (sideways_ != 0) Input::InjectKey(sideways_ > 0 ? Key::Right : Key::Left, false);
    if (direction != 0) Input::InjectKey(direction > 0 ? Key::Right : Key::Left, true);
    sideways_ = direction;
}

void Autoplayer::HoldForward(bool hold) {
    if (hold == holdingForward_) return;
    holdingForward_ = hold;
    Input::InjectKey(Key::Up, hold);
}

}  // namespace ft
