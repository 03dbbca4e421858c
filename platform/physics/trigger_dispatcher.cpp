/*
 * Replaces the near callback of Bullet's dispatcher with one that sorts pairs three ways. Pairs
 * the dispatcher rejects are dropped, box and round trigger pairs are answered by
 * CapsuleOverlapsBox and recorded if they overlap, and the rest go to Bullet's default callback.
 * Overlaps pile up until BeginStep clears them.
 */
#include "platform/physics/trigger_dispatcher.hpp"

#include <optional>

#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/shape_overlap.hpp"

namespace ft::physics_detail {

namespace {

// Room for a crowd inside one zone, so that a new high costs no allocation mid-level.
constexpr size_t kReservedOverlaps = 2048;

// Capsules along X, Y or Z share one shape type, which is why CoreOf asks for the up axis.
bool Round(const btCollisionShape& shape) {
    return shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE || shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// The core segment of a capsule or sphere in the world, and its radius.
void CoreOf(const btCollisionObject& object, btVector3& a, btVector3& b, float& radius) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& t = object.getWorldTransform();
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        a = b = t.getOrigin();
        radius = static_cast<const btSphereShape&>(shape).getRadius();
        return;
    }
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    btVector3 half(0, 0, 0);
    // The half height leaves out the round caps. An unrotated Y capsule at the origin with half
    // height 0.5 gives ends at y = 0.5 and y = -0.5.
    half[capsule.getUpAxis()] = capsule.getHalfHeight();
    a = t * half;
    b = t * -half;
    radius = capsule.getRadius();
}

// Whether a trigger pair of a box and a round shape overlaps; nothing for any other pair.
std::optional<bool> GeometricOverlap(const btCollisionObject& o0, const btCollisionObject& o1) {
    // If both objects respond to contact, neither is a trigger and the pair needs real contact
    // points.
    if (o0.hasContactResponse() && o1.hasContactResponse()) return std::nullopt;
    const btCollisionShape& s0 = *o0.getCollisionShape();
    const btCollisionShape& s1 = *o1.getCollisionShape();
    const bool boxFirst = s0.getShapeType() == BOX_SHAPE_PROXYTYPE && Round(s1);
    if (!boxFirst && !(s1.getShapeType() == BOX_SHAPE_PROXYTYPE && Round(s0))) return std::nullopt;
    const btCollisionObject& box = boxFirst ? o0 : o1;
    btVector3 a, b;
    float radius = 0;
    CoreOf(boxFirst ? o1 : o0, a, b, radius);
    const btTransform& place = box.getWorldTransform();
    // Bullet stores a box's extents shrunk by the collision margin; this getter adds it back,
    // giving the full size.
    const btVector3 half =
        static_cast<const btBoxShape&>(*box.getCollisionShape()).getHalfExtentsWithMargin();
    // The box's transform only rotates and moves, so lengths survive the change of space and the
    // radius needs no conversion.
    return CapsuleOverlapsBox(FromBt(place.invXform(a)), FromBt(place.invXform(b)), radius, FromBt(half));
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    overlaps_.reserve(kReservedOverlaps);
    setNearCallback(&TriggerDispatcher::NearCallback);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const std::optional<bool> overlap =
        dispatcher.needsCollision(o0, o1) ? GeometricOverlap(*o0, *o1) : false;
    // This tests whether there is an answer, not what it is: a pair known not to overlap holds
    // false and must skip the default callback too.
    if (!overlap) {
        defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // The cast holds because the constructor installs this callback on a TriggerDispatcher.
    if (*overlap) static_cast<TriggerDispatcher&>(dispatcher).overlaps_.emplace_back(o0, o1);
}

}  // namespace ft::physics_detail
