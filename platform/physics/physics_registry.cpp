// Bodies and colliders entering and leaving the Bullet world, their shapes, and the per-step check
// that picks up what code changed on them.
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/free_bodies.hpp"
#include "platform/physics/physics_world_impl.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/physics/secluded_triggers.hpp"
#include "platform/physics/trigger_dispatcher.hpp"

namespace ft {

using namespace physics_detail;

namespace physics_detail {

ColliderSlot::ColliderSlot() : Entry(Kind::Collider) {}
ColliderSlot::~ColliderSlot() = default;
BodySlot::BodySlot() : Entry(Kind::Body) {}
BodySlot::~BodySlot() = default;

}  // namespace physics_detail

namespace {

constexpr int kAllGroups = -1;
// Bullet keeps a margin around convex shapes; thin panels and cookie pieces need a smaller one.
constexpr float kDefaultMargin = 0.04f;
constexpr float kMinExtent = 1.0e-4f;
constexpr float kPoseTolerance = 1.0e-5f;
constexpr float kDefaultFriction = 0.5f;  // Bullet's own, as a collider starts

Pose WorldPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

Pose Relative(const Pose& parent, const Pose& child) {
    const Quat inv = glm::inverse(parent.rotation);
    return {inv * (child.position - parent.position), glm::normalize(inv * child.rotation)};
}

bool Near(const Pose& a, const Pose& b) {
    const Vec3 dp = glm::abs(a.position - b.position);
    const float dq = 1.0f - std::abs(glm::dot(a.rotation, b.rotation));
    return std::max({dp.x, dp.y, dp.z}) < kPoseTolerance && dq < kPoseTolerance;
}

float MaxOf(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}

std::unique_ptr<btCollisionShape> BoxShape(const ShapeDesc& d, Vec3 scale) {
    const Vec3 half = glm::max(glm::abs(d.size * scale) * 0.5f, Vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    box->setMargin(std::min(kDefaultMargin, std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

std::unique_ptr<btCollisionShape> CapsuleShape(const ShapeDesc& d, Vec3 scale) {
    const int axis = std::clamp(d.direction, 0, 2);
    const Vec3 s = glm::abs(scale);
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float radius = std::max(d.radius * across, kMinExtent);
    const float cylinder = std::max(d.height * s[axis] - 2.0f * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

void BuildMesh(ColliderSlot& s) {
    const ShapeDesc& d = s.desc;
    if (!d.vertices || !d.indices || d.vertices->empty() || d.indices->size() < 3) return;
    if (s.hull) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vec3& v : *d.vertices) hull->addPoint(ToBt(v * s.scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        s.shape = std::move(hull);
        return;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    const auto& vs = *d.vertices;
    const auto& is = *d.indices;
    for (size_t i = 0; i + 2 < is.size(); i += 3)
        mesh->addTriangle(ToBt(vs[is[i]] * s.scale), ToBt(vs[is[i + 1]] * s.scale),
                          ToBt(vs[is[i + 2]] * s.scale));
    s.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    s.mesh = std::move(mesh);
}

void BuildShape(ColliderSlot& s) {
    s.shape.reset();
    s.mesh.reset();
    switch (s.desc.type) {
        case ShapeType::Box:
            s.shape = BoxShape(s.desc, s.scale);
            break;
        case ShapeType::Sphere:
            s.shape = std::make_unique<btSphereShape>(
                std::max(s.desc.radius * MaxOf(glm::abs(s.scale)), kMinExtent));
            break;
        case ShapeType::Capsule:
            s.shape = CapsuleShape(s.desc, s.scale);
            break;
        case ShapeType::Mesh:
            BuildMesh(s);
            break;
    }
    if (s.shape) s.shape->setUserPointer(&s);
}

bool WantsHull(const ColliderSlot& s, const BodySlot* body, bool trigger) {
    // A simulated body cannot collide with an exact triangle mesh: it takes the hull.
    return s.desc.type == ShapeType::Mesh && (s.desc.convex || (body && !body->kinematic && !trigger));
}

float BodyFriction(const BodySlot& b) {
    if (b.children.empty()) return kDefaultFriction;
    float friction = 0;
    for (const ColliderSlot* c : b.children) friction = std::max(friction, c->friction);
    return friction;
}

Vec3 CenterOffset(const ColliderSlot& s) {
    return s.desc.center * s.scale;
}

// Bullet derives a kinematic body's velocity from its pose at the last step and its pose now, at the
// start of btDiscreteDynamicsWorld::stepSimulation; this is that computation, made while the body is
// taken in (nothing moves it in between), with the axis-angle part only for a body that turned.
// Also bodies kept out of Bullet's world for want of a shape: their velocity is still read.
void SaveKinematicState(BodySlot& b, btScalar dt) {
    if (b.still || dt <= 0) return;
    btRigidBody& body = *b.body;
    const btTransform& now = body.getWorldTransform();
    const btTransform& was = body.getInterpolationWorldTransform();
    const btVector3 linear = (now.getOrigin() - was.getOrigin()) / dt;
    btVector3 angular(0, 0, 0);
    if (!(now.getBasis() == was.getBasis())) {
        btVector3 axis;
        btScalar angle;
        btTransformUtil::calculateDiffAxisAngle(was, now, axis, angle);
        angular = axis * angle / dt;
    }
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    body.setInterpolationLinearVelocity(linear);
    body.setInterpolationAngularVelocity(angular);
    body.setInterpolationWorldTransform(now);
    b.preSolveVelocity = FromBt(linear);
    b.still = linear.isZero() && angular.isZero();
}

bool SurvivesLoads(const Component& c) {
    return c.transform()->root()->gameObject()->survivesSceneLoads();
}

// Takes out the pairs that have a proxy outside the sorted list of those to keep.
class DropUnkept : public btOverlapCallback {
public:
    explicit DropUnkept(const std::vector<btBroadphaseProxy*>& keep) : keep_(keep) {}
    bool processOverlap(btBroadphasePair& pair) override {
        return !Kept(pair.m_pProxy0) || !Kept(pair.m_pProxy1);
    }

private:
    bool Kept(const btBroadphaseProxy* p) const { return std::binary_search(keep_.begin(), keep_.end(), p); }
    const std::vector<btBroadphaseProxy*>& keep_;
};

}  // namespace

// ---- bodies ------------------------------------------------------------------------------------

BodySlot* PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    auto owned = std::make_unique<BodySlot>();
    BodySlot& b = *owned;
    b.rb = &rb;
    b.transform = rb.transform();
    b.index = bodies.size();
    b.empty = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.empty.get());
    b.body = std::make_unique<btRigidBody>(info);
    // A spin changes by contacts, drag and the cap alone: nothing in the game asks for precession, and
    // Bullet's implicit gyroscopic term, on by default, was the dearest part of a tumbling shard's step.
    b.body->setFlags(b.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    b.body->setUserPointer(&b);
    b.pose = WorldPose(*b.transform);
    b.body->setWorldTransform(ToBt(b.pose));
    b.basisOfPose = true;
    b.body->setInterpolationWorldTransform(ToBt(b.pose));
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    b.kinematic = rb.isKinematic;
    bodies.push_back(std::move(owned));
    rb.slot_ = &b;
    ++bodyChanges;
    Attach(b);
    if (!b.inWorld) RebuildBodyShape(b);
    return &b;
}

void PhysicsWorld::Impl::Attach(BodySlot& body) {
    std::vector<Collider*> found;
    body.rb->gameObject()->GetComponentsInChildren(found, true);
    for (Collider* c : found)
        if (c->slot_ && !c->slot_->controller && FindBody(*c->slot_) == &body) RebuildCollider(*c->slot_);
}

void PhysicsWorld::Impl::RemoveBody(BodySlot& b) {
    // Its colliders' pairs end while they still belong to it, so the body's object hears the exits.
    std::vector<ObjectId> own;
    for (const ColliderSlot* c : b.attached) own.push_back(c->collider->id());
    for (const ObjectId& id : own)
        if (auto* c = static_cast<Collider*>(Object::Resolve(id)); c && c->slot_) tracker.Forget(*c, *this);

    Rigidbody& rb = *b.rb;
    rb.velocity_ = FromBt(b.body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(b.body->getAngularVelocity());
    if (b.inWorld) RemoveFromWorld(b);
    rb.slot_ = nullptr;
    ++bodyChanges;
    b.children.clear();
    std::vector<ColliderSlot*> attached;
    attached.swap(b.attached);
    for (ColliderSlot* c : attached) {
        c->body = nullptr;  // standalone now; the rebuild finds another body above, if any
        RebuildCollider(*c);
    }
    const size_t index = b.index;
    std::unique_ptr<BodySlot> gone = std::move(bodies[index]);
    if (index + 1 < bodies.size()) {
        bodies[index] = std::move(bodies.back());
        bodies[index]->index = index;
    }
    bodies.pop_back();
}

void PhysicsWorld::Impl::RebuildBodyShape(BodySlot& b) {
    if (b.inWorld) RemoveFromWorld(b);
    btCollisionShape* shape = b.empty.get();
    std::unique_ptr<btCompoundShape> compound;
    const bool single = b.children.size() == 1 && b.children[0]->local == Pose{} &&
                        CenterOffset(*b.children[0]) == Vec3(0.0f);
    if (single) {
        shape = b.children[0]->shape.get();
    } else if (!b.children.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
        for (ColliderSlot* c : b.children)
            compound->addChildShape(ToBt(c->local, CenterOffset(*c)), c->shape.get());
        shape = compound.get();
    }
    b.body->setCollisionShape(shape);
    // Without a solid collider a body stands in no layer: it touches nothing, and flies with the free
    // bodies until a collider joins it.
    b.layers = 0;
    for (const ColliderSlot* c : b.children) b.layers |= c->layers;
    b.body->setFriction(BodyFriction(b));
    b.compound = std::move(compound);  // the old one goes only now that the body no longer uses it
    ApplyParams(b);                    // inertia depends on the shape
    // A kinematic body without a solid collider touches nothing: in Bullet's world it would only
    // pair with all it passes (its triggers are objects of their own).
    if (b.kinematic && b.children.empty()) return;
    AddToWorld(b);
}

void PhysicsWorld::Impl::Shelve(BodySlot& b) {
    if (b.inWorld) RemoveFromWorld(b);
    b.body->setCollisionShape(b.empty.get());
    b.compound.reset();
}

void PhysicsWorld::Impl::AddToWorld(BodySlot& b) {
    btRigidBody& body = *b.body;
    if (b.kinematic) body.forceActivationState(DISABLE_DEACTIVATION);
    body.setUserIndex(static_cast<int>(b.layers));  // what the pair filter reads first
    if (FreeBodies::Wants(b, layers)) {
        free->Add(b);
    } else {
        world->addRigidBody(&body, kAllGroups, kAllGroups);
        secluded->Enter(body);
    }
    if (!b.gravity) body.setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(BodySlot& b) {
    if (b.free) {
        free->Remove(b);
    } else {
        secluded->Forget(*b.body);
        world->removeRigidBody(b.body.get());
    }
    b.inWorld = false;
}

void PhysicsWorld::Impl::ApplyParams(BodySlot& b) {
    const Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const float mass = std::max(rb.mass, 1.0e-6f);
    b.mass = mass;
    b.gravity = rb.useGravity;
    b.constraints = rb.constraints;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // A body that was simulated keeps its world inverse inertia until told: the solver would
        // let what rests on it turn it, and sink through it.
        body.updateInertiaTensor();
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube when the body has no shape
        if (body.getCollisionShape() != b.empty.get())
            body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    const uint32_t c = b.constraints;
    body.setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    body.setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    body.setDamping(std::clamp(b.drag, 0.0f, 1.0f), std::clamp(b.angularDrag, 0.0f, 1.0f));
    if (b.gravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::SyncBody(BodySlot& b, bool applyForces, ParentFrames& frames) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (rb.isKinematic != b.kinematic) {
        // Bullet wants a body out of the world while it changes between kinematic and simulated,
        // and meshes on it change between exact and hull.
        const bool wasIn = b.inWorld;
        if (wasIn) RemoveFromWorld(b);
        b.kinematic = rb.isKinematic;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        b.still = false;
        b.basisOfPose = false;  // simulated until now: its matrix is the solver's
        for (ColliderSlot* c : std::vector<ColliderSlot*>(b.children))
            if (WantsHull(*c, &b, c->trigger) != c->hull) RebuildCollider(*c);
        RebuildBodyShape(b);
        if (applyForces && b.kinematic) SaveKinematicState(b, stepDt);
        return;
    }
    const float mass = std::max(rb.mass, 1.0e-6f);
    if (mass != b.mass || rb.useGravity != b.gravity || rb.constraints != b.constraints ||
        rb.drag != b.drag || rb.angularDrag != b.angularDrag)
        ApplyParams(b);
    const Transform& t = *b.transform;
    const Transform::Pose world = t.parent() ? t.WorldPoseUnder(frames.Of(*t.parent()))
                                             : Transform::Pose{t.localPosition, t.localRotation};
    const Pose pose{world.position, world.rotation};
    b.posedIn = syncRound;
    if (pose != b.pose) {
        const bool slid = b.kinematic && b.basisOfPose && pose.rotation == b.pose.rotation;
        b.pose = pose;
        if (slid) {
            // The matrix made of its rotation still holds.
            btTransform moved = body.getWorldTransform();
            moved.setOrigin(ToBt(pose.position));
            body.setWorldTransform(moved);
        } else {
            body.setWorldTransform(ToBt(pose));
            b.basisOfPose = true;
        }
        b.still = false;
        // A kinematic body keeps its previous pose as interpolation pose: Bullet derives its velocity
        // from the two. A simulated body moved by code is teleported.
        if (!b.kinematic) {
            body.setInterpolationWorldTransform(ToBt(pose));
            body.activate(true);
        }
    }
    if (!applyForces) return;
    if (b.kinematic) SaveKinematicState(b, stepDt);
    // Most bodies are pushed by nothing most steps: then nothing is worked out nor written.
    const Vec3 zero(0.0f);
    if (rb.pendingForce_ == zero && rb.pendingAcceleration_ == zero && rb.pendingImpulse_ == zero &&
        rb.pendingVelocityChange_ == zero)
        return;
    if (!b.kinematic) {
        const Vec3 force = rb.pendingForce_ + rb.pendingAcceleration_ * mass;
        const Vec3 impulse = rb.pendingImpulse_ + rb.pendingVelocityChange_ * mass;
        if (force != zero) body.applyCentralForce(ToBt(force));
        if (impulse != zero) body.applyCentralImpulse(ToBt(impulse));
        if (force != zero || impulse != zero) body.activate(true);
    }
    rb.pendingForce_ = rb.pendingAcceleration_ = rb.pendingImpulse_ = rb.pendingVelocityChange_ = zero;
}

// ---- colliders ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::ForgetDoomedPairs() {
    // Bullet looks through every pair in the world for each object that leaves it, which for a whole
    // scene costs the square of its size; the pairs of what is about to go leave here in one pass.
    std::vector<btBroadphaseProxy*> keep;
    for (const auto& c : colliders)
        if (c->inWorld && !c->secluded && SurvivesLoads(*c->collider))
            keep.push_back(c->object->getBroadphaseHandle());
    for (const auto& b : bodies)
        if (b->inWorld && SurvivesLoads(*b->rb)) keep.push_back(b->body->getBroadphaseHandle());
    std::sort(keep.begin(), keep.end());
    DropUnkept drop(keep);
    world->getPairCache()->processAllOverlappingPairs(&drop, dispatcher.get());
}

ColliderSlot* PhysicsWorld::Impl::AddCollider(Collider& collider) {
    auto owned = std::make_unique<ColliderSlot>();
    ColliderSlot& s = *owned;
    s.collider = &collider;
    s.transform = collider.transform();
    s.controller = dynamic_cast<CharacterController*>(&collider);
    s.index = colliders.size();
    colliders.push_back(std::move(owned));
    collider.slot_ = &s;
    RebuildCollider(s);
    return &s;
}

void PhysicsWorld::Impl::RemoveCollider(ColliderSlot& s) {
    tracker.Forget(*s.collider, *this);
    if (s.inWorld) RemoveFromWorld(s);
    if (!s.standalone()) {
        std::erase(s.body->children, &s);
        if (s.body->rb->gameObject()->activeInHierarchy())
            RebuildBodyShape(*s.body);
        else
            Shelve(*s.body);
    }
    SetBody(s, nullptr);
    s.collider->slot_ = nullptr;
    const size_t index = s.index;
    std::unique_ptr<ColliderSlot> gone = std::move(colliders[index]);
    if (index + 1 < colliders.size()) {
        colliders[index] = std::move(colliders.back());
        colliders[index]->index = index;
    }
    colliders.pop_back();
}

void PhysicsWorld::Impl::SetBody(ColliderSlot& s, BodySlot* body) {
    if (s.body == body) return;
    if (s.body) std::erase(s.body->attached, &s);
    s.body = body;
    if (body) body->attached.push_back(&s);
}

BodySlot* PhysicsWorld::Impl::FindBody(const ColliderSlot& s) const {
    if (s.controller) return nullptr;
    for (const Transform* t = s.collider->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->slot_) return rb->slot_;
    return nullptr;
}

bool PhysicsWorld::Impl::BodyMayHaveChanged(ColliderSlot& s) const {
    // Climbing the tree asks every object on the way for a body: a type check per component. Only a
    // change of parent somewhere or a body joining or leaving can change the answer.
    const uint64_t tree = s.transform->gameObject()->world().treeChanges();
    if (s.bodyLookedUp.tree == tree && s.bodyLookedUp.bodies == bodyChanges) return false;
    s.bodyLookedUp.tree = tree;
    s.bodyLookedUp.bodies = bodyChanges;
    return true;
}

void PhysicsWorld::Impl::RebuildCollider(ColliderSlot& s) {
    BodySlot* oldBody = s.standalone() ? nullptr : s.body;
    if (s.inWorld) RemoveFromWorld(s);
    if (oldBody) {
        std::erase(oldBody->children, &s);
        if (oldBody->inWorld) RemoveFromWorld(*oldBody);
    }
    const Transform& t = *s.collider->transform();
    s.desc = s.collider->Describe();
    s.scale = t.lossyScale();
    s.trigger = s.collider->isTrigger && !s.controller;
    s.layer = s.collider->layer;
    s.layers = LayerTable::MaskOf(s.layer);
    s.friction = std::max(s.collider->friction, 0.0f);
    SetBody(s, FindBody(s));
    s.hull = WantsHull(s, s.body, s.trigger);
    s.pose = WorldPose(t);
    // Old shapes go only after the body and the world let go of them (above).
    BuildShape(s);
    if (!s.shape) Log::Warning("collider on \"" + s.collider->gameObject()->name + "\" has no usable shape");

    BodySlot* newBody = s.shape && !s.standalone() ? s.body : nullptr;
    if (newBody) {
        const bool sameObject = s.collider->gameObject() == newBody->rb->gameObject();
        s.local = sameObject ? Pose{} : Relative(newBody->pose, s.pose);
        newBody->children.push_back(&s);
        RebuildBodyShape(*newBody);
    }
    if (oldBody && oldBody != newBody) RebuildBodyShape(*oldBody);
    if (!s.shape || !s.standalone()) return;
    s.motion = (s.controller || s.body) ? Motion::Kinematic : Motion::Static;
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserPointer(&s);
    }
    s.object->setCollisionShape(s.shape.get());
    s.object->setFriction(s.friction);
    int flags = s.motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                           : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    // Triggers and moving colliders stay awake so that they meet sleeping bodies too.
    s.object->forceActivationState(s.trigger || s.motion != Motion::Static ? DISABLE_DEACTIVATION
                                                                           : ISLAND_SLEEPING);
    PlaceStandalone(s, s.pose);
    AddToWorld(s);
}

void PhysicsWorld::Impl::PlaceStandalone(ColliderSlot& s, const Pose& pose) {
    s.pose = pose;
    const btVector3 origin = ToBt(pose.position + pose.rotation * CenterOffset(s));
    if (s.placed && pose.rotation == s.placedRotation) {
        // It only slid along: the matrix made of its rotation still holds.
        btTransform moved = s.object->getWorldTransform();
        moved.setOrigin(origin);
        s.object->setWorldTransform(moved);
    } else {
        s.object->setWorldTransform(btTransform(ToBt(pose.rotation), origin));
        s.placed = true;
        s.placedRotation = pose.rotation;
    }
    if (s.secluded) {
        secluded->Moved(s);
        return;
    }
    // The step about to run refreshes the bounds of every awake object itself.
    const bool refreshedByStep = syncingForStep && s.object->isActive();
    if (s.inWorld && !refreshedByStep) world->updateSingleAabb(s.object.get());
}

void PhysicsWorld::Impl::AddToWorld(ColliderSlot& s) {
    s.object->setUserIndex(static_cast<int>(s.layers));  // what the pair filter reads first
    if (SecludedTriggers::Wants(s, layers)) {
        secluded->Add(s, ++static_cast<btDbvtBroadphase&>(*broadphase).m_gid);
    } else {
        world->addCollisionObject(s.object.get(), kAllGroups, kAllGroups);
        secluded->Enter(*s.object);
    }
    s.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(ColliderSlot& s) {
    if (s.secluded) {
        secluded->Remove(s);
    } else {
        secluded->Forget(*s.object);
        world->removeCollisionObject(s.object.get());
    }
    s.inWorld = false;
}

void PhysicsWorld::Impl::ApplyFriction(ColliderSlot& s) {
    s.friction = std::max(s.collider->friction, 0.0f);
    if (s.standalone()) {
        s.object->setFriction(s.friction);
        return;
    }
    s.body->body->setFriction(BodyFriction(*s.body));
}

void PhysicsWorld::Impl::RefilterPairs() {
    for (const auto& b : bodies)
        if (b->inWorld) {
            RemoveFromWorld(*b);
            AddToWorld(*b);
        }
    for (const auto& c : colliders)
        if (c->inWorld) {
            RemoveFromWorld(*c);
            AddToWorld(*c);
        }
}

void PhysicsWorld::Impl::SyncCollider(ColliderSlot& s) {
    const Collider& c = *s.collider;
    const Transform& t = *s.transform;
    const bool trigger = c.isTrigger && !s.controller;
    bool rebuild =
        trigger != s.trigger || c.layer != s.layer || c.Describe() != s.desc || t.lossyScale() != s.scale;
    if (!rebuild && !s.controller) {
        // Re-parenting can move a collider onto or off a body; a collider on its body's own object
        // or on a root object without one cannot have changed that way.
        const bool settled = s.body ? s.body->transform == &t : !t.parent();
        rebuild = !settled && BodyMayHaveChanged(s) && FindBody(s) != s.body;
    }
    if (!rebuild && s.desc.type == ShapeType::Mesh) rebuild = WantsHull(s, s.body, s.trigger) != s.hull;
    if (rebuild) {
        RebuildCollider(s);
        return;
    }
    if (!s.shape) return;
    if (std::max(c.friction, 0.0f) != s.friction) ApplyFriction(s);
    // A solid collider on its body's own object moves with the body: nothing to place.
    if (!s.standalone() && s.body->transform == &t) return;
    // A trigger on its body's own object: the body has just read the same pose off the transform.
    const bool posedByBody = s.body && s.body->transform == &t && s.body->posedIn == syncRound;
    const Pose pose = posedByBody ? s.body->pose : WorldPose(t);
    if (pose == s.pose) return;
    if (s.standalone()) {
        PlaceStandalone(s, pose);
        return;
    }
    s.pose = pose;
    const Pose local = Relative(s.body->pose, pose);
    if (Near(local, s.local)) return;
    s.local = local;
    RebuildBodyShape(*s.body);
}

}  // namespace ft
