#pragma once
// Detour's crowd over one navigation mesh, in the engine's types: agents are slots that steer
// toward their targets, avoid each other and cross links, all advanced by one Update.
#include <cstdint>
#include <memory>

#include "platform/core/math.hpp"

class dtCrowd;

namespace ft {

class NavMesh;

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    bool operator==(const NavAgentParams&) const = default;
};

struct NavAgentState {
    Vec3 position{0.0f};  // on the mesh, or along the straight line of the link being crossed
    Vec3 velocity{0.0f};  // zero while crossing a link
    bool onLink = false;
    Vec3 linkEnd{0.0f};      // where the link being crossed lands
    uint32_t linkAhead = 0;  // the link polygon the path reaches next, 0 when none is in sight
    bool standing = true;    // false once the polygon under it (or its landing) is switched off
    bool moving = false;     // it has a target
    bool complete = false;   // its path reaches the target (not a partial path, nor one still being searched)
    float remaining = 0;     // along the path to its target; infinite while the end is out of sight
};

class NavCrowd {
public:
    static constexpr int kMaxAgents = 256;
    static constexpr float kMaxAgentRadius = 1.0f;

    explicit NavCrowd(NavMesh& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // A slot for an agent at the mesh point nearest position within reach, or -1 (none near, or full).
    int Add(Vec3 position, Vec3 reach, const NavAgentParams& params);
    void Remove(int agent);
    void SetParams(int agent, const NavAgentParams& params);
    // Steers toward the mesh point nearest target; false when there is none near it.
    bool RequestMove(int agent, Vec3 target);
    // Drops the target: the agent slows to a stop.
    void Stop(int agent);
    void Update(float dt);
    NavAgentState State(int agent) const;
    NavMesh& mesh() const { return mesh_; }

private:
    NavMesh& mesh_;
    dtCrowd* crowd_;
};

}  // namespace ft
