#pragma once
// Death-zone tracking, the same for the player's runner and the bots: entering a trigger tells whether
// the runner is now inside the zone, leaving the zone's trigger takes it out.
#include "platform/core/object.hpp"

namespace ft {

class Collider;
class Transform;

void TrackDeathZoneEnter(const Collider& other, const Ref<Transform>& deathZone, bool& isInDeathZone);
void TrackDeathZoneExit(const Collider& other, const Ref<Transform>& deathZone, bool& isInDeathZone);

}  // namespace ft
