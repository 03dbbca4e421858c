#pragma once
// Conversions between our maths types and Bullet's; callers include Bullet themselves.
#include "platform/core/math.hpp"

class btQuaternion;
class btTransform;
class btVector3;

namespace ft::physics_detail {

struct Pose;

btVector3 ToBt(Vec3 v);
Vec3 FromBt(const btVector3& v);
btQuaternion ToBt(Quat q);
Quat FromBt(const btQuaternion& q);
btTransform ToBt(const Pose& pose);
// The pose of the transform's object in the world, and a point offset from it in its local space.
btTransform ToBt(const Pose& pose, Vec3 localOffset);

}  // namespace ft::physics_detail
