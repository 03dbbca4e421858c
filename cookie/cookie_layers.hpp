#pragma once
// Collision layers of the cookie scene: a broken piece falls through the cookie it left, onto the tin,
// without pushing the pieces still in place.
namespace ft::cookie_layers {

inline constexpr int kIntactPiece = 24;
inline constexpr int kFallenPiece = 25;

// Keeps broken pieces apart from whole ones and from each other in the current World's physics.
void KeepFallenPiecesApart();

}  // namespace ft::cookie_layers
