#include "redlight/death_zone_tracking.hpp"

#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"

namespace ft {

void TrackDeathZoneEnter(const Collider& other, const Ref<Transform>& deathZone, bool& isInDeathZone) {
    // Runners pass through each other; brushing one must not take a runner out of the zone.
    if (other.CompareTag("Player") || other.CompareTag("Opponent")) return;
    isInDeathZone = deathZone && other.transform() == deathZone.get();
}

void TrackDeathZoneExit(const Collider& other, const Ref<Transform>& deathZone, bool& isInDeathZone) {
    if (deathZone && other.transform() == deathZone.get()) isInDeathZone = false;
}

}  // namespace ft
