#pragma once
// The bridge's interface: the shared level frame with a start button, the countdown digits, and the
// left and right jump buttons (the arrow keys press them too).
namespace ft {

class Glass_GameManager;
class Player;
class UI;

void BuildGlassBridgeInterface(Glass_GameManager& manager, UI& starter, Player& player);

}  // namespace ft
