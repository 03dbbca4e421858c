#pragma once
// The tug-of-war stage, in centimetres: a platform on each side of the pit, the pit's trigger and its
// floor, the rope assembly with both teams, the rope between them, the blade that cuts it and the
// timer over the pit.
namespace ft {

class TugWar_GameManager;
class TW_GameManager;
class Tap_Slider_Logic;
struct TugWarTuning;

void BuildTugWarStage(TugWar_GameManager& manager, TW_GameManager& teams, Tap_Slider_Logic& slider,
                      const TugWarTuning& tuning);

}  // namespace ft
