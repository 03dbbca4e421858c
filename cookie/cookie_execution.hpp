#pragma once
// The other side of the scene: the seated player figure, the guard behind them with a gun, the
// viewpoint of the execution, and the failure object that plays it once the player is caught.
namespace ft {

class Cookie_Game_Manager;
class GameObject;

void BuildCookieExecution(Cookie_Game_Manager& manager, GameObject& camera);

}  // namespace ft
