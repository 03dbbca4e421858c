/*
 * Keeps the list of enabled text meshes and places a text block by its anchor.
 */
#include "platform/render/text_mesh.hpp"

#include "platform/render/live_list.hpp"

namespace ft {

namespace {
LiveList<TextMesh>& Registry() {
    static LiveList<TextMesh> list;
    return list;
}
}  // namespace

const std::vector<TextMesh*>& TextMesh::live() {
    return Registry().items();
}
void TextMesh::OnEnable() {
    Registry().Add(this, liveSlot_);
}
void TextMesh::OnDisable() {
    Registry().Remove(liveSlot_);
}

Vec2 AnchorToTopLeft(TextMeshAnchor anchor) {
    // Relies on the enum's row-by-row order: LowerCenter is 7, so column 1 and row 2 give (-0.5,
    // 1).
    const int i = static_cast<int>(anchor);
    return {-0.5f * static_cast<float>(i % 3), 0.5f * static_cast<float>(i / 3)};
}

}  // namespace ft
