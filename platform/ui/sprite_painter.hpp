#pragma once
// Icons painted by code, anti-aliased, in white unless a colour is given (Graphic::color tints
// them). Sizes are in pixels, kept within 1..kMaxSpriteSize.
#include "platform/core/math.hpp"
#include "platform/ui/sprite.hpp"

namespace ft {

inline constexpr int kMaxSpriteSize = 2048;

SpritePtr MakeSolidSprite(int width, int height, Color color = Color::White());
SpritePtr MakeCircle(int size, Color color = Color::White());
// radius in pixels, clamped to half the shorter side.
SpritePtr MakeRoundedRect(int width, int height, float radius, Color color = Color::White());
// A rounded rectangle's outline; radius and thickness in pixels, thickness measured inward.
SpritePtr MakeRoundedFrame(int width, int height, float radius, float thickness,
                           Color color = Color::White());
// thickness in pixels, measured inward from the outer edge.
SpritePtr MakeRing(int size, float thickness, Color color = Color::White());
// A loudspeaker; with sound waves when on, with a cross when off.
SpritePtr MakeSpeakerIcon(bool on, int size, Color color = Color::White());
// A phone; with vibration waves on both sides when on, plain when off.
SpritePtr MakeVibrationIcon(bool on, int size, Color color = Color::White());
SpritePtr MakeStar(int size, Color color = Color::White());
// A figure in mid-stride ("walk").
SpritePtr MakeWalkingFigure(int size, Color color = Color::White());
// An open hand, palm out ("stop").
SpritePtr MakeOpenHand(int size, Color color = Color::White());
// A triangle pointing right.
SpritePtr MakePlayIcon(int size, Color color = Color::White());
// A hand pointing up, tapping: ripples (0 to 2) arcs spread above its fingertip.
SpritePtr MakeTapHand(int size, int ripples, Color color = Color::White());
// A burst of rays (at least 2) spreading from the centre out to a circle, the gaps between them as wide.
SpritePtr MakeShine(int size, int rays, Color color = Color::White());

}  // namespace ft
