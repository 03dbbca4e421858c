#pragma once
// The feedback every scene gives an action. The shared interface adds the tap ripples and the hit flash's
// look; each scene builder adds the camera's shake last, after anything that poses the camera.
#include "platform/core/math.hpp"
#include "shell/feedback_tuning.hpp"

namespace ft {

class Camera;
class CoinBurst;
class GameObject;
class ScreenFlash;

// Rings over every canvas, where the player presses; the hit flash tuned.
void AddInterfaceFeedback(ScreenFlash& flash, const FeedbackTuning& tuning);
// The tuning's amplitudes are in metres; unitsPerMetre carries them into a scene built in other units.
void AddCameraShake(Camera& camera, float unitsPerMetre = 1);
void AddCameraShake(Camera& camera, const FeedbackTuning& tuning, float unitsPerMetre = 1);
// Coins that fly from one point of the canvas to another (anchor points), as CoinBurst::instance.
CoinBurst* AddCoinBurst(GameObject* canvas, Vec2 from, Vec2 to, const FeedbackTuning::Coins& tuning);

}  // namespace ft
