// One physics step: take in what code changed, step Bullet once, write simulated bodies back,
// collect the touching pairs, call the callbacks.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/game_object.hpp"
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

// Bullet's world with two hooks around the contact solver: velocities as they were before
// contacts were resolved (the relative velocity of a collision), and the angular speed limit.
class SteppingWorld : public btDiscreteDynamicsWorld {
public:
    SteppingWorld(PhysicsWorld::Impl& impl, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                  btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c), impl_(impl) {}

    void performDiscreteCollisionDetection() override;

protected:
    // Kinematic bodies took their velocities in with their poses, right before the step
    // (SaveKinematicState): one pass over them instead of two, and none for those that stood still.
    void saveKinematicState(btScalar) override {}

    void solveConstraints(btContactSolverInfo& info) override {
        // Free bodies keep theirs as they step: nothing solved touches them. Nor does the solver
        // change a kinematic body's velocity: it was kept when it was taken in.
        for (const auto& b : impl_.bodies)
            if (!b->free && !b->kinematic) b->preSolveVelocity = FromBt(b->body->getLinearVelocity());
        btDiscreteDynamicsWorld::solveConstraints(info);
        for (const auto& b : impl_.bodies)
            if (b->inWorld && !b->free && !b->kinematic) LimitAngularSpeed(*b);
    }

private:
    PhysicsWorld::Impl& impl_;
};

// Which pairs Bullet looks at: the usual engine rules. Two static colliders never meet; a trigger
// meets anything that moves; solid pairs need a simulated body; nothing meets its own body; layers
// the table keeps apart never meet.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerTable& layers) : layers_(layers) {}

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Layers first, read off the Bullet objects: they keep most pairs of a crowd apart, and the
        // slots behind the objects would each cost another trip to memory.
        if (!layers_.Meet(LayersOf(p0), LayersOf(p1))) return false;
        const Side a = SideOf(p0), b = SideOf(p1);
        if (a.owner && a.owner == b.owner) return false;
        if (a.motion == Motion::Static && b.motion == Motion::Static) return false;
        if (a.trigger || b.trigger) return true;
        return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
    }

private:
    struct Side {
        Motion motion;
        bool trigger;
        const void* owner;
    };
    static uint32_t LayersOf(const btBroadphaseProxy* proxy) {
        return static_cast<uint32_t>(
            static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
    }
    static Side SideOf(const btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* entry = static_cast<const Entry*>(object->getUserPointer());
        if (entry->kind == Entry::Kind::Body) {
            const auto* body = static_cast<const BodySlot*>(entry);
            return {body->motion(), false, body};
        }
        const auto* c = static_cast<const ColliderSlot*>(entry);
        const void* owner = c->body ? static_cast<const void*>(c->body) : static_cast<const void*>(c);
        return {c->motion, c->trigger, owner};
    }

    const LayerTable& layers_;
};

void SteppingWorld::performDiscreteCollisionDetection() {
    btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    // The same poses and the same dispatch as Bullet's own pairs had, a moment ago.
    impl_.secluded->Collide(*impl_.filter, getDispatchInfo());
}

}  // namespace physics_detail

namespace {

// How many colliders ahead their check fetches what it reads.
constexpr size_t kFetchAhead = 4;

// The collider of a Bullet object at a child index reported by a contact.
Collider* ColliderAt(const btCollisionObject* object, int child) {
    const auto* entry = static_cast<const Entry*>(object->getUserPointer());
    if (entry->kind == Entry::Kind::Collider) return static_cast<const ColliderSlot*>(entry)->collider;
    const auto& children = static_cast<const BodySlot*>(entry)->children;
    if (children.empty()) return nullptr;
    // A triangle mesh inside a compound reports a triangle, not a child: fall back to the first.
    const bool valid = children.size() > 1 && child >= 0 && static_cast<size_t>(child) < children.size();
    return children[valid ? static_cast<size_t>(child) : 0]->collider;
}

std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
    // Each moved object asks the tree for its new overlaps (Bullet's default). A crowd of runners
    // stays out of the tree as secluded triggers, so what moves in it is a few bodies, and a
    // tree-against-tree pass every step would cost more than their queries.
    auto dbvt = std::make_unique<btDbvtBroadphase>();
    // A moving body leaves its bounds' margin almost every step and is taken out of the tree and put back:
    // from where it was, not from the root, as it only moved a few centimetres.
    dbvt->m_sets[0].m_lkhd = 0;
    return dbvt;
}

bool SeveralShapes(const btCollisionObject* object) {
    const auto* entry = static_cast<const Entry*>(object->getUserPointer());
    return entry->kind == Entry::Kind::Body && static_cast<const BodySlot*>(entry)->children.size() > 1;
}

}  // namespace

PhysicsWorld::Impl::Impl()
    : config(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<TriggerDispatcher>(config.get())),
      broadphase(MakeBroadphase()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter(std::make_unique<PairFilter>(layers)),
      free(std::make_unique<FreeBodies>()),
      secluded(std::make_unique<SecludedTriggers>(*dispatcher, layers)) {
    stepping = std::make_unique<SteppingWorld>(*this, dispatcher.get(), broadphase.get(), solver.get(),
                                               config.get());
    world = stepping.get();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Bounds of sleeping and static objects are refreshed when they move, not every step.
    world->setForceUpdateAllAabbs(false);
    gravity = Physics::gravity;
    world->setGravity(ToBt(gravity));
    free->SetGravity(ToBt(gravity));
}

PhysicsWorld::Impl::~Impl() {
    // Components normally leave first; whatever is still registered is taken out before Bullet goes.
    for (const auto& c : colliders) {
        if (c->inWorld) RemoveFromWorld(*c);
        c->collider->slot_ = nullptr;
        c->collider->world_ = nullptr;
    }
    for (const auto& b : bodies) {
        if (b->inWorld && !b->free) world->removeRigidBody(b->body.get());
        b->rb->slot_ = nullptr;
        b->rb->world_ = nullptr;
    }
    colliders.clear();
    bodies.clear();
}

void PhysicsWorld::Impl::Step(float dt) {
    if (Physics::gravity != gravity) {
        gravity = Physics::gravity;
        world->setGravity(ToBt(gravity));
        free->SetGravity(ToBt(gravity));
    }
    syncingForStep = true;
    stepDt = dt;
    SyncIn(true);
    syncingForStep = false;
    dispatcher->BeginStep();
    // One step of exactly dt: the World already runs fixed steps.
    world->stepSimulation(dt, 0, dt);
    free->Step(dt);
    WriteBack();
    GatherContacts();
    tracker.Dispatch(*this);
}

void PhysicsWorld::Impl::SyncIn(bool applyForces) {
    // Bodies first: colliders on a body are placed relative to it. Taking changes in moves no
    // transform, so one parent's frame serves all the bodies under it.
    ParentFrames frames;
    ++syncRound;
    // The checks are little work on objects far apart on the heap (a slot, its component, the
    // transform, for a body its Bullet body): with a shower of shards they wait on memory. The slot is
    // fetched further ahead than what it points to, which needs the slot at hand.
    for (const auto& b : bodies) SyncBody(*b, applyForces, frames);
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (i + 2 * kFetchAhead < colliders.size()) __builtin_prefetch(colliders[i + 2 * kFetchAhead].get());
        if (i + kFetchAhead < colliders.size()) {
            const ColliderSlot& ahead = *colliders[i + kFetchAhead];
            __builtin_prefetch(ahead.collider);
            __builtin_prefetch(ahead.transform);
        }
        SyncCollider(*colliders[i]);
    }
}

void physics_detail::WriteBackPose(BodySlot& b, Vec3 position, Quat rotation, ParentFrames& frames) {
    Transform& t = *b.transform;
    const Transform::Pose held = t.parent()
                                     ? t.SetPositionAndRotation(position, rotation, frames.Of(*t.parent()))
                                     : t.SetPositionAndRotation(position, rotation);
    b.pose = {held.position, held.rotation};
    frames.Moved(t);
}

void PhysicsWorld::Impl::WriteBack() {
    ParentFrames frames;
    for (const auto& b : bodies) {
        // Free bodies wrote theirs as they stepped.
        if (b->free || !b->inWorld || b->kinematic || !b->body->isActive()) continue;
        const btTransform& tr = b->body->getWorldTransform();
        WriteBackPose(*b, FromBt(tr.getOrigin()), FromBt(tr.getRotation()), frames);
    }
}

void PhysicsWorld::Impl::GatherContacts() {
    tracker.Begin();
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = o0->hasContactResponse() == false || o1->hasContactResponse() == false;
        // A body made of several shapes says per point which child touched.
        const int perPoint = SeveralShapes(o0) || SeveralShapes(o1) ? points : 1;
        for (int p = 0; p < perPoint; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            Collider* a = ColliderAt(o0, pt.m_index0);
            Collider* b = ColliderAt(o1, pt.m_index1);
            if (a && b) tracker.Touch(*a, *b, trigger, i);
        }
    }
    // Trigger pairs answered by geometry have no manifold and need none: triggers ask for no points.
    for (const auto& [o0, o1] : dispatcher->overlaps()) {
        Collider* a = ColliderAt(o0, 0);
        Collider* b = ColliderAt(o1, 0);
        if (a && b) tracker.Touch(*a, *b, true, -1);
    }
}

void PhysicsWorld::Impl::Contacts(int source, Collider& a, Collider& b, std::vector<ContactPoint>& out) {
    const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(source);
    const btCollisionObject* o0 = m->getBody0();
    for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        const Collider* c0 = ColliderAt(o0, pt.m_index0);
        const Collider* c1 = ColliderAt(m->getBody1(), pt.m_index1);
        // Bullet's normal points from body 1 to body 0.
        if (c0 == &a && c1 == &b) {
            out.push_back(
                {FromBt(pt.getPositionWorldOnA()), FromBt(pt.m_normalWorldOnB), pt.getDistance(), &a, &b});
        } else if (c0 == &b && c1 == &a) {
            out.push_back(
                {FromBt(pt.getPositionWorldOnB()), -FromBt(pt.m_normalWorldOnB), pt.getDistance(), &a, &b});
        }
    }
}

Vec3 PhysicsWorld::Impl::VelocityOf(const Collider& collider) {
    const ColliderSlot* s = collider.slot_;
    if (!s) return Vec3(0.0f);
    if (s->controller) return s->controller->velocity();
    return s->body ? s->body->preSolveVelocity : Vec3(0.0f);
}

physics_detail::Receivers* PhysicsWorld::Impl::ReceiversOf(const Collider& collider) {
    return collider.slot_ ? &collider.slot_->receivers : nullptr;
}

}  // namespace ft
