/*
 * Keeps one navigation mesh with its crowd and steps the registered agents over it. Each step
 * first refreshes the areas from their colliders, then lets agents check their footing and sync,
 * and only then moves the crowd and has agents follow it. Agents are held as raw pointers, so they
 * have to unregister before they go away.
 */
#include "platform/nav/nav_world.hpp"

#include <algorithm>

#include "platform/core/time.hpp"
#include "platform/nav/nav_crowd.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/physics/collider.hpp"

namespace ft {

NavWorld::NavWorld() = default;

NavWorld::~NavWorld() {
    ClearNavMesh();
    // Agents may outlive this system, so their back pointer is cut here.
    for (NavMeshAgent* a : agents_) a->world_ = nullptr;
}

NavWorld* NavWorld::Of(const Component& component) {
    return component.gameObject()->world().GetSystem<NavWorld>();
}

void NavWorld::SetNavMesh(std::unique_ptr<NavMesh> mesh, std::vector<Ref<Collider>> owners) {
    ClearNavMesh();
    if (!mesh) return;
    mesh_ = std::move(mesh);
    crowd_ = std::make_unique<NavCrowd>(*mesh_);
    owners_ = std::move(owners);
    // An empty list stays empty and means no area has an owner; otherwise it is fitted to the area
    // count so that ApplyArea can index it by area.
    owners_.resize(owners_.empty() ? 0 : static_cast<size_t>(mesh_->areaCount()));
    wanted_.assign(static_cast<size_t>(mesh_->areaCount()), 1);
}

void NavWorld::ClearNavMesh() {
    // Agents leave the crowd while it still exists, and the crowd goes before the mesh it was
    // built on.
    UnplaceAll();
    crowd_.reset();
    mesh_.reset();
    owners_.clear();
    wanted_.clear();
}

void NavWorld::UnplaceAll() {
    if (!crowd_) return;
    for (NavMeshAgent* a : agents_) {
        a->Unplace(*crowd_);
        a->lost_ = false;
    }
}

void NavWorld::SetAreaEnabled(int area, bool enabled) {
    if (!mesh_ || area < 0 || area >= mesh_->areaCount()) return;
    // The wish is stored apart from the owner's state, so an area switched off by hand stays off
    // when its collider comes back.
    wanted_[static_cast<size_t>(area)] = enabled;
    ApplyArea(static_cast<size_t>(area));
}

void NavWorld::ApplyArea(size_t area) {
    const bool owned = !owners_.empty();
    const Collider* owner = owned ? owners_[area].get() : nullptr;
    const bool alive = !owned || (owner && owner->isActiveAndEnabled());
    mesh_->SetAreaEnabled(static_cast<int>(area), wanted_[area] && alive);
}

void NavWorld::Register(NavMeshAgent& agent) {
    agents_.push_back(&agent);
}

void NavWorld::Unregister(NavMeshAgent& agent) {
    if (crowd_) agent.Unplace(*crowd_);
    std::erase(agents_, &agent);
}

void NavWorld::BeforeUpdate() {
    if (!crowd_) return;
    // Owners are polled every step, even at time scale 0.
    for (size_t i = 0; i < owners_.size(); ++i) ApplyArea(i);
    // Footing first: the crowd would otherwise pull an agent onto the nearest polygon still on.
    for (NavMeshAgent* a : agents_) a->CheckFooting(*crowd_);
    for (NavMeshAgent* a : agents_) a->Sync(*crowd_);
    if (Time::deltaTime <= 0) return;
    crowd_->Update(Time::deltaTime);
    for (NavMeshAgent* a : agents_) a->Follow(*crowd_, Time::deltaTime);
}

}  // namespace ft
