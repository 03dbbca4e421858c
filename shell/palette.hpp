#pragma once
// The game's colours, in one place: every scene and dialog takes them from here.
#include "platform/core/math.hpp"

namespace ft::palette {

inline constexpr Color kAccent{0.98f, 0.33f, 0.55f, 1};      // titles, dialog buttons
inline constexpr Color kCard{0.12f, 0.10f, 0.20f, 0.97f};    // dialog and pop-up cards
inline constexpr Color kBackdrop{0, 0, 0, 0.8f};             // behind a dialog
inline constexpr Color kPanelShade{0, 0, 0, 0.35f};          // start panel and in-play bars
inline constexpr Color kGo{0.15f, 0.85f, 0.35f, 1};          // green light, sturdy hint
inline constexpr Color kStop{0.95f, 0.15f, 0.15f, 1};        // red light, warnings
inline constexpr Color kText{1, 1, 1, 1};
inline constexpr Color kSoftText{0.85f, 0.85f, 0.9f, 1};
inline constexpr Color kGold{1, 0.8f, 0.2f, 1};              // stars, money

}  // namespace ft::palette
