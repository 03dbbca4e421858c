#pragma once
// The interface of the red-light scene: start panel, in-play texts and light markers, the joystick,
// the tutorial hint, and the failure, completion, exit and rate dialogs with their buttons.
namespace ft {

class GameManager;

void BuildRedLightInterface(GameManager& manager);
// Wires the joystick's touches to the runner's walking flag (after the runner exists).
void WireJoystickToRunner(GameManager& manager);

}  // namespace ft
