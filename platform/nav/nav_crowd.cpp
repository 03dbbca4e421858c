/*
 * Wraps a Detour crowd so that agents are plain slot numbers and results come back in the engine's
 * types. Add places an agent on the mesh, RequestMove gives it a target, Update advances the whole
 * crowd and State reads one agent's result. The crowd runs on the NavMesh's own Detour mesh, so
 * the NavMesh must outlive it, and areas switched on or off there affect the steering.
 */
#include "platform/nav/nav_crowd.hpp"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <limits>

#include "platform/nav/nav_mesh.hpp"

namespace ft {
namespace {

Vec3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

// Add and SetParams share these limits; the radius is capped at the maximum the crowd was
// initialised with. A radius of 0.5 gives a neighbour range of 6 and a path optimisation range of
// 15.
dtCrowdAgentParams DetourParams(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = std::clamp(p.radius, 0.01f, NavCrowd::kMaxAgentRadius);
    d.height = std::max(p.height, 0.01f);
    d.maxAcceleration = std::max(p.acceleration, 0.0f);
    d.maxSpeed = std::max(p.speed, 0.0f);
    d.collisionQueryRange = d.radius * 12.0f;
    d.pathOptimizationRange = d.radius * 30.0f;
    d.separationWeight = 2.0f;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Slot 0 is the avoidance set-up tuned in the constructor.
    d.obstacleAvoidanceType = 0;
    return d;
}

// Along the corners, when the last one is the end of the path.
float Remaining(const dtCrowdAgent& a) {
    if (a.targetState == DT_CROWDAGENT_TARGET_NONE || a.targetState == DT_CROWDAGENT_TARGET_FAILED) return 0;
    // Detour keeps only the next few corners, so the length is unknown until the path's end is
    // among them.
    if (a.ncorners == 0 || !(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END))
        return std::numeric_limits<float>::infinity();
    // From (0, 0, 0) with corners (3, 0, 0) and (3, 0, 4) this gives 3 + 4 = 7.
    float d = glm::distance(V(a.npos), V(a.cornerVerts));
    for (int i = 1; i < a.ncorners; ++i)
        d += glm::distance(V(&a.cornerVerts[(i - 1) * 3]), V(&a.cornerVerts[i * 3]));
    return d;
}

uint32_t LinkAhead(const dtCrowdAgent& a) {
    for (int i = 0; i < a.ncorners; ++i)
        if (a.cornerFlags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) return a.cornerPolys[i];
    return 0;
}

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh) : mesh_(mesh), crowd_(dtAllocCrowd()) {
    // Has to come first: init fills in the avoidance defaults that are copied and adjusted below.
    crowd_->init(kMaxAgents, kMaxAgentRadius, mesh.detour());
    *crowd_->getEditableFilter(0) = mesh.filter();
    // One light avoidance set-up: agents on a walkway seldom meet head on.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 3;
    avoid.horizTime = 0.5f;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

int NavCrowd::Add(Vec3 position, Vec3 reach, const NavAgentParams& params) {
    Vec3 onMesh;
    if (!mesh_.SamplePosition(position, reach, onMesh)) return -1;
    const dtCrowdAgentParams p = DetourParams(params);
    return crowd_->addAgent(&onMesh.x, &p);
}

void NavCrowd::Remove(int agent) {
    // The slot becomes free for a later Add, so an old index may then name another agent.
    crowd_->removeAgent(agent);
}

void NavCrowd::SetParams(int agent, const NavAgentParams& params) {
    const dtCrowdAgentParams p = DetourParams(params);
    crowd_->updateAgentParameters(agent, &p);
}

bool NavCrowd::RequestMove(int agent, Vec3 target) {
    const dtNavMeshQuery* query = crowd_->getNavMeshQuery();
    dtPolyRef ref = 0;
    Vec3 onMesh;
    query->findNearestPoly(&target.x, crowd_->getQueryHalfExtents(), crowd_->getFilter(0), &ref, &onMesh.x);
    return ref && crowd_->requestMoveTarget(agent, ref, &onMesh.x);
}

void NavCrowd::Stop(int agent) {
    crowd_->resetMoveTarget(agent);
}

void NavCrowd::Update(float dt) {
    crowd_->update(dt, nullptr);
}

NavAgentState NavCrowd::State(int agent) const {
    // The agent must be a slot that Add returned, never its -1, because the pointer is
    // dereferenced unchecked.
    const dtCrowdAgent& a = *crowd_->getAgent(agent);
    NavAgentState s;
    s.position = V(a.npos);
    s.velocity = V(a.vel);
    s.onLink = a.state == DT_CROWDAGENT_STATE_OFFMESH;
    // Once the crossing starts, the corridor has already moved past the link, so its position is
    // the landing point and its first polygon the landing polygon.
    if (s.onLink) s.linkEnd = V(a.corridor.getPos());
    s.linkAhead = s.onLink ? 0 : LinkAhead(a);
    s.standing = a.state != DT_CROWDAGENT_STATE_INVALID && mesh_.IsPolygonEnabled(a.corridor.getFirstPoly());
    s.moving = a.targetState != DT_CROWDAGENT_TARGET_NONE && a.targetState != DT_CROWDAGENT_TARGET_FAILED;
    s.complete =
        a.targetState == DT_CROWDAGENT_TARGET_VALID && !a.partial && a.corridor.getLastPoly() == a.targetRef;
    s.remaining = Remaining(a);
    return s;
}

}  // namespace ft
