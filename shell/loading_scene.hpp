#pragma once
// The scene "Loading": the game's first scene and the way between mini-games.
#include <string>
#include <vector>

namespace ft {

inline constexpr const char* kLoadingSceneName = "Loading";

// The mini-game scenes in the order they follow each other.
const std::vector<std::string>& MiniGameSceneOrder();

void BuildLoadingScene();

}  // namespace ft
