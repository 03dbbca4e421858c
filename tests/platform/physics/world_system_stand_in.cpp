// World::AddSystem is declared by the engine core but not defined there yet. This weak stand-in
// lets the physics tests add their PhysicsWorld; the core's own definition replaces it at link time
// as soon as it exists, and this file can then go.
#include "platform/core/world.hpp"

namespace ft {
namespace {

// Explicit instantiation may name a private member: the usual way to reach one from outside.
std::vector<std::unique_ptr<WorldSystem>>& Systems(World& world);
template <auto Member>
struct SystemsOf {
    friend std::vector<std::unique_ptr<WorldSystem>>& Systems(World& world) { return world.*Member; }
};
template struct SystemsOf<&World::systems_>;

}  // namespace

__attribute__((weak)) void World::AddSystem(std::unique_ptr<WorldSystem> system) {
    Systems(*this).push_back(std::move(system));
}

}  // namespace ft
