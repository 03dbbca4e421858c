#pragma once
// The runners of the red-light scene: the player's (with the camera riding behind it) and the bot
// template with its spawn points.
#include "platform/core/world.hpp"
#include "redlight/red_light_tuning.hpp"

namespace ft {

class Camera;
class GameManager;

// The player's runner steered by the joystick object; the camera becomes its child.
GameObject* BuildPlayerRunner(GameManager& manager, Camera& camera, const RunnerCamera& view);
// A bot's object: tagged "Opponent", a kinematic body that enters triggers, no model yet.
GameObject* MakeBotBody();
// The template of one bot, walking at speed less a random amount.
Prefab MakeBotPrefab(float speed);
// Spawn points in rows behind the start line, one per bot.
void BuildBotSpawnPoints(GameManager& manager, int count);
// Where spawn point index stands: rows of bots behind the start line, every other row shifted.
Vec3 BotSpawnPosition(int index);

}  // namespace ft
