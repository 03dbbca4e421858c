#pragma once
// Every collision layer the game uses, in one place. The physics world's table of layers that never
// meet belongs to the world, not to a scene: the program clears it before each scene is built, but
// whatever builds scenes without that step (tests, benchmarks, a scene added later) carries one
// scene's pairs into the next, so no two scenes hand out the same number for different things.
// Layer 0 is everything else.
namespace ft::collision_layers {

// Glass bridge: the jumping player, the bots.
inline constexpr int kBridgePlayer = 9;
inline constexpr int kBridgeBot = 10;

// Red light: the bots' triggers, the player's runner, the field's ground and walls. The bots' triggers
// meet the zones, the finish and the blades (layer 0), not the ground, not each other, not the player.
inline constexpr int kRedLightBot = 12;
inline constexpr int kRedLightPlayer = 13;
inline constexpr int kRedLightField = 14;

// Cookie carving: pieces still in the cookie, and broken ones on their way to the tin.
inline constexpr int kCookieIntactPiece = 24;
inline constexpr int kCookieFallenPiece = 25;

}  // namespace ft::collision_layers
