#pragma once
// The navigation of a World: its mesh, the crowd that moves the agents on it, and the areas that
// follow the colliders they were built from. Stepped once a frame before Update; it stands still
// while the time scale is 0.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/world.hpp"

namespace ft {

class Collider;
class NavCrowd;
class NavMesh;
class NavMeshAgent;

class NavWorld : public WorldSystem {
public:
    NavWorld();
    ~NavWorld() override;

    // The navigation of the component's World, or nullptr.
    static NavWorld* Of(const Component& component);

    // Replaces the mesh; agents are placed on the new one at the next step. When owners are given
    // (one per area), an area is switched off while its collider is disabled, inactive or destroyed.
    void SetNavMesh(std::unique_ptr<NavMesh> mesh, std::vector<Ref<Collider>> owners = {});
    void ClearNavMesh();
    NavMesh* navMesh() const { return mesh_.get(); }
    // Switches an area by hand; it is on only while its owner (if any) is alive as well.
    void SetAreaEnabled(int area, bool enabled);
    size_t agentCount() const { return agents_.size(); }

    void BeforeUpdate() override;

private:
    friend class NavMeshAgent;
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void ApplyArea(size_t area);
    void UnplaceAll();

    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<Ref<Collider>> owners_;
    std::vector<char> wanted_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace ft
