#pragma once
// The tug of war's interface on the shared level frame: the tap to start, the in-match panel with the
// power slider, its target marker and the tap button, the hint, the reward in both end dialogs with
// the collect control that plays the scene again.
namespace ft {

class TugWar_GameManager;
class TW_UIManager;
class Tap_Slider_Logic;

void BuildTugWarInterface(TugWar_GameManager& manager, TW_UIManager& ui, Tap_Slider_Logic& slider);

}  // namespace ft
