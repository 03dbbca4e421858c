#pragma once
// Draws the World's navigation mesh over the scene while shown: the polygons of the areas that are
// on, and the links that are usable, along the arcs agents take. Redrawn only when the mesh changes.
#include <cstdint>

#include "platform/core/component.hpp"

namespace ft {

class MeshRenderer;
class NavMesh;

class NavMeshDebugView : public Behaviour {
public:
    // Whether every view draws; the program's option (or a key) sets it.
    static inline bool shown = false;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Redraw(const NavMesh& mesh);

    MeshRenderer* renderer_ = nullptr;
    const NavMesh* drawn_ = nullptr;
    uint64_t drawnVersion_ = 0;
};

}  // namespace ft
