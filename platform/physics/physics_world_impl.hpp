#pragma once
// Inside the physics world: the Bullet objects behind every registered body and collider. Bullet
// types are only named here; the .cpp files of this folder include Bullet itself.
#include <memory>
#include <vector>

#include "platform/core/transform.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/contact_delivery.hpp"
#include "platform/physics/contact_tracker.hpp"
#include "platform/physics/layer_table.hpp"
#include "platform/physics/physics_world.hpp"

class btBroadphaseInterface;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btStridingMeshInterface;

namespace ft {

class CharacterController;
class Transform;

namespace physics_detail {

class FreeBodies;
class PairFilter;
class SecludedTriggers;
class SteppingWorld;
class TriggerDispatcher;

enum class Motion : uint8_t { Static, Kinematic, Dynamic };

// A world position and rotation, compared exactly to tell whether code moved something.
struct Pose {
    Vec3 position{0.0f};
    Quat rotation = kIdentityRotation;
    bool operator==(const Pose&) const = default;
};

struct BodySlot;

// The world frame of the last parent asked for. Bodies under one parent (the shards of one copy)
// follow each other in the list, so their parent is worked out once. It holds while no transform
// moves, or while each one written is reported.
class ParentFrames {
public:
    // Inline: every body's sync and write-back asks, and nearly always for the parent it asked last.
    const Transform::Frame& Of(const Transform& parent) {
        if (of_ != &parent) {
            frame_ = parent.WorldFrame();
            of_ = &parent;
        }
        return frame_;
    }
    // A transform was just written: the frame goes if it stood under it (a leaf has nothing under it).
    void Moved(const Transform& t) {
        if (of_ && t.childCount() > 0 && of_->IsChildOf(&t)) of_ = nullptr;
    }

private:
    const Transform* of_ = nullptr;
    Transform::Frame frame_;
};

// Puts a simulated body's pose into its transform, and keeps the pose the transform then holds, so
// that the next step does not take it for a move by code.
void WriteBackPose(BodySlot& b, Vec3 position, Quat rotation, ParentFrames& frames);

// What a Bullet object stands for: its user pointer points at one of these.
struct Entry {
    enum class Kind : uint8_t { Collider, Body };
    explicit Entry(Kind k) : kind(k) {}
    Kind kind;
    uint32_t layers = 1;  // the collision layers it stands in, as a mask
};

struct ColliderSlot : Entry {
    ColliderSlot();
    ~ColliderSlot();

    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's, kept: every step reads it
    CharacterController* controller = nullptr;
    BodySlot* body = nullptr;  // the body it belongs to, also for a trigger on a body
    // The shape as it was built: compared each step with what the component says now.
    ShapeDesc desc;
    Vec3 scale{1.0f};
    bool trigger = false;
    int layer = 0;
    float friction = 0.5f;
    bool hull = false;  // a mesh built as its convex hull
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::unique_ptr<btCollisionShape> shape;
    // Its own object in the world: static colliders, triggers and controllers. Solid colliders of a
    // body are children of the body's shape instead.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;  // stepped: in Bullet's world, or among the secluded triggers
    bool secluded = false;
    size_t secludedIndex = 0;  // in SecludedTriggers, while secluded
    Motion motion = Motion::Static;
    Pose pose;  // world pose of the collider's object when last synced
    bool placed = false;
    Quat placedRotation = kIdentityRotation;  // what the matrix of its object was made of
    Pose local;                               // as a child of a body: pose relative to the body
    // When the body it hangs from was last looked for: the world's tree changes and the bodies'
    // comings and goings then.
    struct {
        uint64_t tree = ~0ull;
        uint64_t bodies = ~0ull;
    } bodyLookedUp;
    size_t index = 0;  // in Impl::colliders
    Receivers receivers;

    bool standalone() const { return !body || trigger || controller; }
};

struct BodySlot : Entry {
    BodySlot();
    ~BodySlot();

    Rigidbody* rb = nullptr;
    Transform* transform = nullptr;  // the body's, kept: every step reads it
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // when the body has other than one centred shape
    std::unique_ptr<btCollisionShape> empty;    // when it has none
    std::vector<ColliderSlot*> children;        // solid colliders, in child-shape order
    std::vector<ColliderSlot*> attached;        // every collider whose body this is, triggers too
    bool inWorld = false;  // stepped: in Bullet's world, or among the free bodies when free
    bool free = false;
    size_t freeIndex = 0;  // in FreeBodies, while free
    // Parameters as applied to Bullet.
    float mass = -1;
    bool kinematic = false;
    bool gravity = true;
    uint32_t constraints = 0;
    float drag = -1, angularDrag = -1;
    Pose pose;  // world pose when last synced or written back
    Vec3 preSolveVelocity{0.0f};
    // Kinematic, it stood still through the last step: no velocity, and its pose then is its pose now.
    bool still = false;
    uint32_t posedIn = 0;      // the pass that last read its pose off its transform
    bool basisOfPose = false;  // kinematic, its Bullet matrix was made of pose.rotation
    size_t index = 0;          // in Impl::bodies

    Motion motion() const { return kinematic ? Motion::Kinematic : Motion::Dynamic; }
};

}  // namespace physics_detail

struct PhysicsWorld::Impl final : physics_detail::ContactSource {
    Impl();
    ~Impl() override;

    // ---- registration (physics_registry.cpp)
    physics_detail::BodySlot* AddBody(Rigidbody& rb);
    void RemoveBody(physics_detail::BodySlot& slot);
    physics_detail::ColliderSlot* AddCollider(Collider& collider);
    void RemoveCollider(physics_detail::ColliderSlot& slot);

    // ---- stepping (physics_step.cpp)
    void Step(float dt);
    // Takes in what code changed since the last step; forces only when a step follows.
    void SyncIn(bool applyForces);
    void WriteBack();
    void GatherContacts();
    void Contacts(int source, Collider& a, Collider& b, std::vector<ContactPoint>& out) override;
    Vec3 VelocityOf(const Collider& collider) override;
    physics_detail::Receivers* ReceiversOf(const Collider& collider) override;

    // ---- queries (physics_query.cpp)
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);
    size_t OverlapBox(Vec3 boxMin, Vec3 boxMax, std::vector<Collider*>& out) const;
    Vec3 BodyVelocity(const physics_detail::BodySlot& slot) const;
    Vec3 BodyAngularVelocity(const physics_detail::BodySlot& slot) const;
    void SetBodyVelocity(physics_detail::BodySlot& slot, Vec3 linear, Vec3 angular);
    bool BodySleeping(const physics_detail::BodySlot& slot) const;

    // ---- character controllers (character_motion.cpp)
    // Moves the controller's capsule and its object; returns CollisionFlags.
    uint32_t MoveCharacter(physics_detail::ColliderSlot& slot, Vec3 motion, bool wasGrounded);

    // ---- shared helpers (physics_registry.cpp)
    void SyncCollider(physics_detail::ColliderSlot& slot);
    void SyncBody(physics_detail::BodySlot& slot, bool applyForces, physics_detail::ParentFrames& frames);
    void ApplyParams(physics_detail::BodySlot& slot);
    void RebuildCollider(physics_detail::ColliderSlot& slot);
    void RebuildBodyShape(physics_detail::BodySlot& slot);
    void PlaceStandalone(physics_detail::ColliderSlot& slot, const physics_detail::Pose& pose);
    void AddToWorld(physics_detail::ColliderSlot& slot);
    void RemoveFromWorld(physics_detail::ColliderSlot& slot);
    void AddToWorld(physics_detail::BodySlot& slot);
    // Takes the body out of the world without a new shape: its object is being deactivated, so its own
    // Rigidbody leaves next and a rebuilt shape would only be thrown away.
    void Shelve(physics_detail::BodySlot& slot);
    void RemoveFromWorld(physics_detail::BodySlot& slot);
    physics_detail::BodySlot* FindBody(const physics_detail::ColliderSlot& slot) const;
    // Whether the body above the collider may have changed since it was last looked for.
    bool BodyMayHaveChanged(physics_detail::ColliderSlot& slot) const;
    // Moves the collider to the body's list of attached colliders (nullptr: to none).
    void SetBody(physics_detail::ColliderSlot& slot, physics_detail::BodySlot* body);
    void Attach(physics_detail::BodySlot& body);
    // Drops every broadphase pair that has an object which will not survive the coming scene load.
    void ForgetDoomedPairs();
    // Puts every object back into the broadphase, so that its pairs follow a changed layer table.
    void RefilterPairs();
    void ApplyFriction(physics_detail::ColliderSlot& slot);

    LayerTable layers;  // before the filter that reads it
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<physics_detail::TriggerDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<physics_detail::SteppingWorld> stepping;
    btDiscreteDynamicsWorld* world = nullptr;  // the same world, as Bullet's own type
    std::unique_ptr<physics_detail::PairFilter> filter;
    std::unique_ptr<physics_detail::FreeBodies> free;
    std::unique_ptr<physics_detail::SecludedTriggers> secluded;

    std::vector<std::unique_ptr<physics_detail::BodySlot>> bodies;
    std::vector<std::unique_ptr<physics_detail::ColliderSlot>> colliders;
    physics_detail::ContactTracker tracker;
    Vec3 gravity{0.0f};
    bool syncingForStep = false;  // taking in code's changes right before a step
    float stepDt = 0;             // the length of that step
    uint32_t syncRound = 0;       // counts the passes that take code's changes in
    uint64_t bodyChanges = 0;     // grows whenever a body joins or leaves
};

}  // namespace ft
