#pragma once
// Where things stand on the bridge: the top of the glass is at y = 0 and the crossing runs toward +z.
// Row spacing follows the jump: its forward push grows with z, so each row lies a little further on.
#include "platform/core/math.hpp"
#include "shell/collision_layers.hpp"

namespace ft::glass_bridge_layout {

inline constexpr float kPanelWidth = 1.9f;
inline constexpr float kPanelLength = 2.6f;
inline constexpr float kPanelThickness = 0.12f;
inline constexpr float kPanelCentreX = 1.4f;  // each panel's centre, left at -x, right at +x
// How far a jump from rest carries the player (flight and skid) from the start, and how much further
// it carries per unit of z already covered.
inline constexpr float kJumpLength = 3.78f;
inline constexpr float kJumpGrowth = 0.003f;
inline constexpr float kStartBackZ = -7.0f;
inline constexpr float kStartFrontZ = 0.6f;
inline constexpr float kPlatformWidth = 6.0f;
inline constexpr float kPlatformThickness = 0.6f;
inline constexpr float kFinishLength = 10.0f;
inline constexpr float kDeathY = -9.0f;  // centre of the volume under the bridge
inline constexpr Vec3 kPlayerStart{0.0f, 0.0f, -1.0f};

inline constexpr float kPlayerMass = 1.25f;
inline constexpr float kBotMass = 0.5f;
// Friction of glass and platforms, and of the jumpers' soles: the two multiply, so a landing
// skids a short way and stops on the panel it reached.
inline constexpr float kGroundFriction = 1.0f;
inline constexpr float kJumperFriction = 1.5f;

// Collision layers: bots touch neither the player nor each other.
inline constexpr int kPlayerLayer = collision_layers::kBridgePlayer;
inline constexpr int kBotLayer = collision_layers::kBridgeBot;

// The centre of row i (0 first) along z: where a jump from the row before comes to rest.
inline float RowZ(int row) {
    float z = kPlayerStart.z;
    for (int i = 0; i <= row; ++i) z += kJumpLength * (1 + kJumpGrowth * (z - kPlayerStart.z));
    return z;
}

}  // namespace ft::glass_bridge_layout
