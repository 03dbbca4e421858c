/*
 * Converts vectors, quaternions and poses between the engine's maths types and Bullet's, component
 * by component.
 */
#include "platform/physics/bullet_convert.hpp"

#include <LinearMath/btTransform.h>

#include "platform/physics/physics_world_impl.hpp"

namespace ft::physics_detail {

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q) {
    // Quat takes w first, whereas Bullet's constructor takes it last.
    return Quat(q.w(), q.x(), q.y(), q.z());
}
btTransform ToBt(const Pose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
btTransform ToBt(const Pose& pose, Vec3 localOffset) {
    // The offset is turned into world axes before it is added; pose scale plays no part.
    return btTransform(ToBt(pose.rotation), ToBt(pose.position + pose.rotation * localOffset));
}

}  // namespace ft::physics_detail
