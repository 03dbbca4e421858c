#pragma once
// Collision layers of the cookie scene: a broken piece falls through the cookie it left, onto the tin,
// without pushing the pieces still in place.
#include "shell/collision_layers.hpp"

namespace ft::cookie_layers {

inline constexpr int kIntactPiece = collision_layers::kCookieIntactPiece;
inline constexpr int kFallenPiece = collision_layers::kCookieFallenPiece;

// Keeps broken pieces apart from whole ones and from each other in the current World's physics.
void KeepFallenPiecesApart();

}  // namespace ft::cookie_layers
