#pragma once
// The interface of the red-light scene: the shared level interface, and on it red light's own
// widgets: the remaining players, the light markers, the joystick, the hint and the tap to start.
namespace ft {

class GameManager;

void BuildRedLightInterface(GameManager& manager);
// Wires the joystick's touches to the runner's walking flag (after the runner exists).
void WireJoystickToRunner(GameManager& manager);

}  // namespace ft
