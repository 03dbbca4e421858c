#pragma once
// The bridge itself: the start and finish platforms, the rows of panels with their landing volumes
// and the bots' jump volumes, the death volume below, and the 3D timer over the finish.
namespace ft {

class Glass_GameManager;
struct GlassBridgeTuning;

void BuildBridge(Glass_GameManager& manager, const GlassBridgeTuning& tuning);

}  // namespace ft
