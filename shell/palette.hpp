#pragma once
// The game's colours, in one place: every scene's interface and every dialog takes them from here.
#include "platform/core/math.hpp"

namespace ft::palette {

inline constexpr Color kAccent{0.98f, 0.33f, 0.55f, 1};  // titles, dialog buttons
inline constexpr Color kCard{0.12f, 0.10f, 0.20f, 1};    // dialog and pop-up cards: opaque, so a
                                                         // dialog stacked on another hides it
inline constexpr Color kBackdrop{0, 0, 0, 0.88f};        // behind a dialog: what lies behind no longer reads
inline constexpr Color kPanelShade{0, 0, 0, 0.35f};      // start panel and in-play bars
inline constexpr Color kHintShade{0, 0, 0, 0.5f};        // a hint over the field
inline constexpr Color kCardShade{0.12f, 0.10f, 0.20f, 0.8f};  // behind a title over the scene
// Go and stop differ in lightness as well as in hue (CIE L* about 84 against 42, and at least 34 apart
// under simulated protan, deutan and tritan vision), so they read apart in greyscale and to colour-blind
// players; their shapes and words say it a third way.
inline constexpr Color kGo{0.35f, 0.92f, 0.65f, 1};    // green light, sturdy hint
inline constexpr Color kStop{0.78f, 0.08f, 0.10f, 1};  // red light, warnings
inline constexpr Color kCue{1, 1, 1, 1};               // outlines and frames that carry a cue
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kSoftText{0.85f, 0.85f, 0.9f, 1};
inline constexpr Color kGold{1, 0.8f, 0.2f, 1};         // stars, money
inline constexpr Color kShine{1, 0.9f, 0.45f, 0.35f};   // rays behind a reward: glow, not a shape to read
inline constexpr Color kNight{0.10f, 0.08f, 0.16f, 1};  // the loading screen's ground
inline constexpr Color kTrack{0.25f, 0.22f, 0.32f, 1};  // the empty part of a bar
inline constexpr Color kStick{1, 1, 1, 0.6f};           // the joystick's ring
inline constexpr Color kKnob{1, 1, 1, 0.85f};           // the joystick's knob

}  // namespace ft::palette
