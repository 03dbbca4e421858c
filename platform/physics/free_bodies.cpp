#include "platform/physics/free_bodies.hpp"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft::physics_detail {

namespace {

constexpr uint32_t kEveryLayer = ~0u;
// Bullet turns a body by at most this much in one step.
constexpr btScalar kMaxTurnPerStep = btScalar(0.5) * SIMD_HALF_PI;
// How many bodies ahead the step fetches: one body's step takes about as long as memory does.
constexpr size_t kFetchAhead = 2;

// What Bullet's world does at the end of a step to a body's sleep state. A body on the move, the usual
// case, only has its rest timer cleared: Bullet's two calls would set it to 0 and back to active.
void UpdateActivation(btRigidBody& body, btScalar dt) {
    if (body.getActivationState() == ACTIVE_TAG &&
        (body.getLinearVelocity().length2() >=
             body.getLinearSleepingThreshold() * body.getLinearSleepingThreshold() ||
         body.getAngularVelocity().length2() >=
             body.getAngularSleepingThreshold() * body.getAngularSleepingThreshold())) {
        body.setDeactivationTime(0);
        return;
    }
    body.updateDeactivation(dt);
    if (body.wantsSleeping()) {
        if (body.getActivationState() == ACTIVE_TAG) body.setActivationState(WANTS_DEACTIVATION);
        if (body.getActivationState() == ISLAND_SLEEPING) {
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setLinearVelocity(btVector3(0, 0, 0));
        }
    } else if (body.getActivationState() != DISABLE_DEACTIVATION) {
        body.setActivationState(ACTIVE_TAG);
    }
}

// btTransformUtil::integrateTransform's exponential map on the quaternion kept between steps, before
// it is normalized: the rotation matrix needs no unit length, so the two can be worked out side by side.
btQuaternion Turn(const btQuaternion& q, const btVector3& spin, btScalar dt) {
    const btScalar angle2 = spin.length2();
    btScalar angle = angle2 > SIMD_EPSILON ? btSqrt(angle2) : 0;
    if (angle * dt > kMaxTurnPerStep) angle = kMaxTurnPerStep / dt;
    const btScalar half = btScalar(0.5) * angle * dt;
    // The division waits for the angle alone, not for the sine as sine / angle would.
    const btScalar inverseAngle = 1 / std::max(angle, btScalar(0.001));
    // One call for both: the C library's sincosf gives the figures of its sinf and cosf.
    btScalar sine, cosine;
    ::sincosf(half, &sine, &cosine);
    // Below a thousandth of a radian per second, the sinc's Taylor series.
    const btVector3 axis =
        angle < btScalar(0.001)
            ? spin * (btScalar(0.5) * dt - (dt * dt * dt) * btScalar(0.020833333333) * angle * angle)
            : spin * (sine * inverseAngle);
    return btQuaternion(axis.x(), axis.y(), axis.z(), cosine) * q;
}

// The spin held to the limit, as LimitAngularSpeed holds a body's.
btVector3 Limited(const btVector3& spin, float maxAngularVelocity) {
    const float limit = std::max(maxAngularVelocity, 0.0f);
    return spin.length2() > limit * limit ? spin.normalized() * limit : spin;
}

}  // namespace

void LimitAngularSpeed(BodySlot& b) {
    const btVector3 w = b.body->getAngularVelocity();
    const float limit = std::max(b.rb->maxAngularVelocity, 0.0f);
    if (w.length2() > limit * limit) b.body->setAngularVelocity(w.normalized() * limit);
}

bool FreeBodies::Wants(const BodySlot& b, const LayerTable& layers) {
    return !b.kinematic && !layers.Meet(b.layers, kEveryLayer);
}

void FreeBodies::Add(BodySlot& b) {
    btRigidBody& body = *b.body;
    // As Bullet's world takes a body in.
    if (!(body.getFlags() & BT_DISABLE_WORLD_GRAVITY)) body.setGravity(gravity_);
    b.free = true;
    b.freeIndex = flights_.size();
    Flight& f = flights_.emplace_back();
    f.slot = &b;
    f.body = &body;
    f.basis = body.getWorldTransform().getBasis();
    f.basis.getRotation(f.orientation);
}

void FreeBodies::Remove(BodySlot& b) {
    // The world inertia is left to the solver, which alone reads it, and the pose Bullet interpolates
    // from to what reads it there; Bullet's world keeps both current.
    b.body->updateInertiaTensor();
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    flights_[b.freeIndex] = flights_.back();
    flights_[b.freeIndex].slot->freeIndex = b.freeIndex;
    flights_.pop_back();
    b.free = false;
}

void FreeBodies::Step(btScalar dt) {
    // The bodies' Bullet objects, slots and transforms lie apart on the heap, and a shower of shards
    // outgrows the cache: each body is fetched ahead. A body's step is one long chain of dependent
    // arithmetic; taken in passes, the chains of neighbouring bodies overlap in the processor.
    for (size_t i = 0; i < flights_.size(); ++i) {
        if (i + kFetchAhead < flights_.size()) Prefetch(flights_[i + kFetchAhead]);
        Accelerate(flights_[i], dt);
    }
    // The turn alone, the longest chain, in a loop of its own: several bodies' turns run at once.
    for (Flight& f : flights_) f.turned = Turn(f.orientation, f.body->getAngularVelocity(), dt);
    ParentFrames frames;
    for (size_t i = 0; i < flights_.size(); ++i) {
        if (i + kFetchAhead < flights_.size()) Prefetch(flights_[i + kFetchAhead]);
        Flight& f = flights_[i];
        Move(f, dt);
        if (f.body->isActive())
            WriteBackPose(*f.slot, FromBt(f.body->getWorldTransform().getOrigin()), FromBt(f.orientation),
                          frames);
    }
}

void FreeBodies::Prefetch(const Flight& f) {
    const auto* body = reinterpret_cast<const char*>(f.body);
    for (size_t at = 0; at < sizeof(btRigidBody); at += 64) __builtin_prefetch(body + at);
    __builtin_prefetch(f.slot);
    __builtin_prefetch(f.slot->transform);
    __builtin_prefetch(f.slot->rb);
}

void FreeBodies::Damp(Flight& f, btScalar dt, btVector3& linear, btVector3& angular) {
    // btRigidBody::applyDamping: each velocity times (1 - damping)^dt; the powers change rarely.
    const btRigidBody& body = *f.slot->body;
    if (dt != f.dt || body.getLinearDamping() != f.linearDamping ||
        body.getAngularDamping() != f.angularDamping) {
        f.dt = dt;
        f.linearDamping = body.getLinearDamping();
        f.angularDamping = body.getAngularDamping();
        f.linearKeep = btPow(btScalar(1) - f.linearDamping, dt);
        f.angularKeep = btPow(btScalar(1) - f.angularDamping, dt);
    }
    linear *= f.linearKeep;
    angular *= f.angularKeep;
}

// The steps of btDiscreteDynamicsWorld::stepSimulation that concern one body alone in its island,
// in their order: gravity, damping, the island's sleep, the solver's velocities, the angular limit
// (here), then the new pose, the body's own sleep test, forces cleared (Move).
void FreeBodies::Accelerate(Flight& f, btScalar dt) {
    BodySlot& b = *f.slot;
    btRigidBody& body = *b.body;
    // Each setter of the pose counts a revision: an unchanged count means nobody turned it since.
    if (body.getUpdateRevisionInternal() != f.revision && !(body.getWorldTransform().getBasis() == f.basis)) {
        f.basis = body.getWorldTransform().getBasis();
        f.basis.getRotation(f.orientation);
    }
    btVector3 linear = body.getLinearVelocity(), angular = body.getAngularVelocity();
    Damp(f, dt, linear, angular);
    b.preSolveVelocity = Vec3(linear.x(), linear.y(), linear.z());
    // An island whose every body wants to rest is put to sleep before it would be solved.
    if (body.getActivationState() == WANTS_DEACTIVATION) body.setActivationState(ISLAND_SLEEPING);
    if (body.isActive()) {
        const btScalar inverseMass = body.getInvMass();
        const btVector3 weight = inverseMass > 0 ? body.getGravity() * (1 / inverseMass) : btVector3(0, 0, 0);
        linear += (body.getTotalForce() + weight * body.getLinearFactor()) * inverseMass * dt;
        angular = Limited(angular, b.rb->maxAngularVelocity);
    }
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
}

void FreeBodies::Move(Flight& f, btScalar dt) {
    btRigidBody& body = *f.body;
    if (body.isActive()) {
        // A turn that comes out as nothing keeps the rotation the body had, as Bullet's does.
        if (const btScalar length2 = f.turned.length2(); length2 > SIMD_EPSILON) {
            f.basis.setRotation(f.turned);
            f.orientation = f.turned * (1 / btSqrt(length2));
        }
        body.setWorldTransform(
            btTransform(f.basis, body.getWorldTransform().getOrigin() + body.getLinearVelocity() * dt));
    }
    UpdateActivation(body, dt);
    body.clearForces();
    f.revision = body.getUpdateRevisionInternal();
}

void FreeBodies::SetGravity(const btVector3& gravity) {
    gravity_ = gravity;
    for (const Flight& f : flights_) {
        btRigidBody& body = *f.slot->body;
        if (body.isActive() && !(body.getFlags() & BT_DISABLE_WORLD_GRAVITY)) body.setGravity(gravity);
    }
}

bool FreeBodies::Bounds(const BodySlot& b, btVector3& lo, btVector3& hi) {
    if (b.children.empty()) return false;
    b.body->getCollisionShape()->getAabb(b.body->getWorldTransform(), lo, hi);
    return true;
}

void FreeBodies::RayTest(const btVector3& from, const btVector3& to,
                         btCollisionWorld::RayResultCallback& result) const {
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    btVector3 lo, hi, normal;
    for (const Flight& f : flights_) {
        btScalar fraction = result.m_closestHitFraction;
        if (!Bounds(*f.slot, lo, hi) || !btRayAabb(from, to, lo, hi, fraction, normal)) continue;
        btRigidBody* body = f.slot->body.get();
        btCollisionWorld::rayTestSingle(start, end, body, body->getCollisionShape(),
                                        body->getWorldTransform(), result);
    }
}

}  // namespace ft::physics_detail
