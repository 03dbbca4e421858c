#pragma once
// Collision layers of the cookie scene: a broken piece falls through the cookie it left, onto the tin.
namespace ft::cookie_layers {

inline constexpr int kIntactPiece = 0;  // the default layer: the cookie, the tin
inline constexpr int kFallenPiece = 20;

}  // namespace ft::cookie_layers
