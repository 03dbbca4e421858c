/*
 * Turns the tuning's numbers into components and hands them the objects they work with. Numbers
 * are copied while the scene is built, so a later change to the tuning does not reach what already
 * exists. Ripple rings are made ahead, hidden, and listed in their component.
 */
#include "shell/feedback_builder.hpp"

#include "platform/render/camera.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/camera_shake.hpp"
#include "shell/coin_burst.hpp"
#include "shell/coin_flight.hpp"
#include "shell/palette.hpp"
#include "shell/screen_flash.hpp"
#include "shell/tap_ripple.hpp"

namespace ft {
namespace {

// Above every dialog and pop-up: a press on a dialog's button ripples too.
constexpr int kRippleLayer = 200;

void AddTapRipple(const FeedbackTuning::Ripple& tuning) {
    GameObject* canvas = MakeCanvas("Ripple_Canvas", kRippleLayer);
    auto* ripple = canvas->AddComponent<TapRipple>();
    ripple->seconds = tuning.seconds;
    ripple->startSize = tuning.startSize;
    ripple->endSize = tuning.endSize;
    ripple->startAlpha = tuning.startAlpha;
    const SpritePtr ring = MakeRing(128, 10);
    // The rings share one sprite, and each starts at the size a ripple starts from.
    for (int i = 0; i < tuning.rings; ++i) {
        Image* image = MakeImage("Ripple", canvas, UILayout::Box({0.5f, 0.5f}, Vec2(tuning.startSize)), ring,
                                 palette::kCue);
        image->gameObject()->SetActive(false);
        ripple->Rings.push_back(image);
    }
}

}  // namespace

void AddInterfaceFeedback(ScreenFlash& flash, const FeedbackTuning& tuning) {
    AddTapRipple(tuning.ripple);
    flash.hit = {palette::kStop, tuning.hitFlash.seconds, tuning.hitFlash.startAlpha};
}

void AddCameraShake(Camera& camera, float unitsPerMetre) {
    // Reads the tuning file on each call; a caller that already holds a tuning passes it to the
    // other overload.
    AddCameraShake(camera, FeedbackTuning::Load(), unitsPerMetre);
}

void AddCameraShake(Camera& camera, const FeedbackTuning& tuning, float unitsPerMetre) {
    auto* shake = camera.gameObject()->AddComponent<CameraShake>();
    shake->seconds = tuning.shake.seconds;
    shake->frequency = tuning.shake.frequency;
    // The order is shot, shatter, hit. With 100 units to the metre, a hit of 0.22 becomes 22
    // units.
    shake->amplitudes = {tuning.shake.shot * unitsPerMetre, tuning.shake.shatter * unitsPerMetre,
                         tuning.shake.hit * unitsPerMetre};
}

CoinBurst* AddCoinBurst(GameObject* canvas, Vec2 from, Vec2 to, const FeedbackTuning::Coins& tuning) {
    // The holder fills the canvas, so from and to, which each coin takes as anchor points in its
    // parent, mean the same places on the canvas.
    GameObject* holder = MakePanel("CoinBurst", canvas, UILayout::Stretch());
    auto* burst = holder->AddComponent<CoinBurst>();
    burst->stagger = tuning.stagger;
    for (int i = 0; i < tuning.count; ++i) {
        GameObject* coin = MakeFlyingCoin(holder, from, to, i);
        coin->GetComponent<CoinFlight>()->seconds = tuning.flightSeconds;
        burst->Coins.push_back(coin);
    }
    return burst;
}

}  // namespace ft
