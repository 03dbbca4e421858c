/*
 * Carries an object along the path the crowd steers. Sync pushes changed parameters, stops and
 * destinations into the crowd; Follow reads the crowd's state back, adds the jump arc and moves
 * the transform. CheckFooting gives the slot up when the ground is gone. The shared key is slot_:
 * below zero there is no crowd agent, and these steps do nothing except that Sync first tries to
 * place one.
 */
#include "platform/nav/nav_mesh_agent.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/nav/nav_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft {
namespace {

// The crowd slows an agent in proportion to what is left, so it would creep on for ever.
constexpr float kArrivedWithin = 0.05f;

float HorizontalDistance(Vec3 a, Vec3 b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void NavMeshAgent::OnEnable() {
    world_ = NavWorld::Of(*this);
    lost_ = false;
    if (world_) world_->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (world_) world_->Unregister(*this);
    world_ = nullptr;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    destination_ = target;
    hasDestination_ = true;
    remaining_ = std::numeric_limits<float>::infinity();
    destinationDirty_ = true;
    // Off the mesh the destination is only kept; Place marks it dirty again, so the Sync that
    // places the agent also requests it.
    if (slot_ < 0 || !world_) return false;
    // True although nothing was requested: Sync sends the destination once isStopped is cleared.
    if (isStopped) return true;
    destinationDirty_ = false;
    return world_->crowd_->RequestMove(slot_, target);
}

void NavMeshAgent::Place(NavCrowd& crowd) {
    // The crowd works with feet, the transform with the origin: an origin at y 1.0 with baseOffset
    // 1.0 gives a foot at 0.
    const Vec3 foot = transform()->position() - Vec3(0, baseOffset, 0);
    slot_ = crowd.Add(foot, Vec3(1.0f, height, 1.0f), Params());
    if (slot_ < 0) return;
    applied_ = Params();
    appliedStopped_ = isStopped;
    destinationDirty_ = hasDestination_;
    onLink_ = false;
    foot_ = crowd.State(slot_).position;
    velocity_ = Vec3(0.0f);
    TakeBody();
    transform()->SetPosition(foot_ + Vec3(0, baseOffset, 0));
}

void NavMeshAgent::Unplace(NavCrowd& crowd) {
    if (slot_ < 0) return;
    crowd.Remove(slot_);
    slot_ = -1;
    onLink_ = false;
    velocity_ = Vec3(0.0f);
    ReleaseBody();
}

void NavMeshAgent::CheckFooting(NavCrowd& crowd) {
    if (slot_ < 0 || crowd.State(slot_).standing) return;
    // The ground went from under it: physics takes over and it falls, it does not hover or snap.
    Unplace(crowd);
    // Without this the next Sync would place the agent again at once; OnEnable clears it.
    lost_ = true;
}

void NavMeshAgent::Sync(NavCrowd& crowd) {
    if (slot_ < 0 && !lost_) Place(crowd);
    if (slot_ < 0) return;
    if (Params() != applied_) {
        applied_ = Params();
        crowd.SetParams(slot_, applied_);
    }
    if (isStopped != appliedStopped_) {
        appliedStopped_ = isStopped;
        if (isStopped) crowd.Stop(slot_);
        destinationDirty_ = !isStopped && hasDestination_;
    }
    if (destinationDirty_ && !isStopped) {
        destinationDirty_ = false;
        crowd.RequestMove(slot_, destination_);
    }
}

void NavMeshAgent::EnterLink(const NavCrowd& crowd, const NavAgentState& state) {
    onLink_ = true;
    // foot_ still holds the previous step's position, so Follow must call this before it
    // overwrites foot_.
    linkFrom_ = foot_;
    linkTo_ = state.linkEnd;
    const int link = crowd.mesh().LinkOfPolygon(linkAhead_);
    const auto& links = crowd.mesh().links();
    linkArc_ = link >= 0 ? links[static_cast<size_t>(link)].arcHeight : crowd.mesh().settings().jumpArcHeight;
}

// The crowd crosses a link along a straight line; a jumper rises and falls over it.
float NavMeshAgent::ArcOffset(Vec3 foot) const {
    const float span = HorizontalDistance(linkFrom_, linkTo_);
    if (span <= 0) return 0;
    const float u = std::clamp(HorizontalDistance(linkFrom_, foot) / span, 0.0f, 1.0f);
    // A parabola, zero at both ends and linkArc_ in the middle: with linkArc_ 0.5, u = 0.25 gives
    // 0.375 and u = 0.5 gives 0.5.
    return linkArc_ * 4.0f * u * (1.0f - u);
}

void NavMeshAgent::Follow(NavCrowd& crowd, float dt) {
    if (slot_ < 0 || dt <= 0) return;
    const NavAgentState state = crowd.State(slot_);
    if (state.onLink && !onLink_) EnterLink(crowd, state);
    onLink_ = state.onLink;
    // Frozen while crossing, so that EnterLink sees the link announced before the crossing began.
    if (!onLink_) linkAhead_ = state.linkAhead;
    Vec3 foot = state.position;
    if (onLink_) foot.y += ArcOffset(foot);
    // On a link the velocity comes from the change of foot_, which takes in the rise and fall of
    // the arc.
    velocity_ = onLink_ ? (foot - foot_) / dt : state.velocity;
    foot_ = foot;
    remaining_ = state.moving ? state.remaining : 0;
    // Distance needed to stop, v²/2a: at speed 3.5 and acceleration 8 it is 12.25 / 16, about
    // 0.77.
    const float braking = acceleration > 0 ? glm::dot(velocity_, velocity_) / (2 * acceleration) : 0;
    // Only the real end: a partial path ends short while the crowd still searches on, or where the
    // mesh stops, and there the crowd halts the agent itself.
    if (state.complete && !onLink_ && remaining_ <= stoppingDistance + std::max(kArrivedWithin, braking)) {
        crowd.Stop(slot_);
        remaining_ = 0;
    }
    transform()->SetPosition(foot_ + Vec3(0, baseOffset, 0));
    if (updateRotation) Face(dt);
}

void NavMeshAgent::Face(float dt) {
    if (glm::length(Vec2(velocity_.x, velocity_.z)) < 0.1f) return;
    const float current = transform()->eulerAngles().y;
    const float wanted = glm::degrees(std::atan2(velocity_.x, velocity_.z));
    // Brings the turn into -180 to 180, the short way round: from 350 to 10 degrees it is 20, not
    // -340.
    const float turn = std::remainder(wanted - current, 360.0f);
    const float step = angularSpeed * dt;
    transform()->SetEulerAngles(Vec3(0, current + std::clamp(turn, -step, step), 0));
}

void NavMeshAgent::TakeBody() {
    body_ = GetComponent<Rigidbody>();
    if (!body_) return;
    // Remembered so that ReleaseBody can put back a body that was kinematic before.
    bodyWasKinematic_ = body_->isKinematic;
    body_->isKinematic = true;
}

void NavMeshAgent::ReleaseBody() {
    if (body_) body_->isKinematic = bodyWasKinematic_;
    body_ = nullptr;
}

}  // namespace ft
