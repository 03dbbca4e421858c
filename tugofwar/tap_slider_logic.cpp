/*
 * Turns taps into rope movement. A tap raises the power and opens a time window; a coroutine that
 * starts itself anew every 0.1 s moves the marker, sinks the power and steps the rope, in that
 * order, while the match runs. The marker's speed also sets how fast the power sinks.
 */
#include "tugofwar/tap_slider_logic.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "shell/saved_counter.hpp"
#include "shell/saved_keys.hpp"
#include "tugofwar/tug_war_game_manager.hpp"

namespace ft {
namespace {

bool MatchRunning() {
    const TugWar_GameManager* manager = TugWar_GameManager::instance.get();
    return manager && manager->IS_GAME_RUNNING;
}

}  // namespace

void Tap_Slider_Logic::Start() {
    DrawBounds();
    Set_Target_SliderMoveSpeed();
    StartCoroutine(Wait_For_Target_Changes());
}

void Tap_Slider_Logic::DrawBounds() {
    // The range ends are exclusive, so Max_UP is drawn from 50 to 98 and Max_Down from 3 to 49,
    // and the two never meet.
    Max_UP = Random::Range(50, 99);
    Max_Down = Random::Range(3, 50);
}

void Tap_Slider_Logic::Set_Target_SliderMoveSpeed() {
    Temp_MoveSpeed = ReadNonNegative(keys::TOW_LEVEL_NUMBER) > 2 ? Random::Range(1, 4) : 1;
}

Co Tap_Slider_Logic::Wait_For_Target_Changes() {
    co_await WaitForSeconds{kTickSeconds};
    if (MatchRunning()) Tick();
    StartCoroutine(Wait_For_Target_Changes());
}

void Tap_Slider_Logic::Tick() {
    MoveMarker();
    Sink();
    StepRope();
}

void Tap_Slider_Logic::MoveMarker() {
    if (!Green_Target) return;
    Green_Target->SetValue(Green_Target->value() +
                           static_cast<float>(target_UP ? Temp_MoveSpeed : -Temp_MoveSpeed));
    // A fresh upper bound can lie below the marker: turning at 98 with a new bound of 60, it keeps
    // going down and redraws bounds and speed each tick until it is below the bound then drawn.
    if (Green_Target->value() >= static_cast<float>(Max_UP)) {
        target_UP = false;
        DrawBounds();
        Set_Target_SliderMoveSpeed();
    }
    if (Green_Target->value() <= static_cast<float>(Max_Down)) {
        target_UP = true;
        DrawBounds();
        Set_Target_SliderMoveSpeed();
    }
}

void Tap_Slider_Logic::Sink() {
    // A tap spares the power one sinking tick; several taps within the same tick spare it no more
    // than that.
    if (IS_TAP) {
        IS_TAP = false;
        return;
    }
    if (Tap_To_Move) Tap_To_Move->SetValue(Tap_To_Move->value() - static_cast<float>(Temp_MoveSpeed + 1));
}

float Tap_Slider_Logic::StepFrom(float z, float v) const {
    // Without a recent tap the power is ignored. With one and moveVal 1, power 96 steps +2, 90 +1,
    // 82 -1, 75 +3 and 70 -1.
    if (!tapCall) return z + moveVal;
    if (v >= powerBands[0]) return z + moveVal + 1;
    if (v >= powerBands[1]) return z + moveVal;
    if (v >= powerBands[2]) return z - moveVal;
    if (v > powerBands[3]) return z + moveVal + 2;
    return z - moveVal;
}

void Tap_Slider_Logic::StepRope() {
    if (!Rope_Object) return;
    Transform* rope = Rope_Object->transform();
    const float power = Tap_To_Move ? Tap_To_Move->value() : 0.0f;
    rope->localPosition = {0, 0, StepFrom(rope->localPosition.z, power)};
    // Checked after the step, so the tick that closes the window still moved by its band; each new
    // tap restarts the wait.
    if (tapCall && Time::time >= static_cast<double>(disableTime) + disableWait) tapCall = false;
}

void Tap_Slider_Logic::BT_TAP_TAP_Slider() {
    if (!MatchRunning()) return;
    IS_TAP = true;
    if (Tap_To_Move) Tap_To_Move->SetValue(Tap_To_Move->value() + kTapPower);
    tapCall = true;
    disableTime = static_cast<float>(Time::time);
}

void Tap_Slider_Logic::Update() {
    if (!Slider_Img || !Tap_To_Move) return;
    const float t = std::clamp(Tap_To_Move->value() / 120.0f, 0.0f, 1.0f);
    Slider_Img->color = {t, 1 - t, 0, 1};
}

}  // namespace ft
