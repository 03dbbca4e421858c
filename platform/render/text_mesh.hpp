#pragma once
// A line (or lines, split at '\n') of text drawn in the world on its object's XY plane, reading along
// +X and up +Y for a viewer on the object's -Z side; alpha-blended over the opaque scene.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

// Which point of the text block sits at the object's origin.
enum class TextMeshAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 1.0f;  // height of one line in local units
    TextMeshAnchor anchor = TextMeshAnchor::MiddleCenter;
    bool bold = false;

    // Every text mesh that is enabled on an active object, in no particular order.
    static const std::vector<TextMesh*>& live();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int liveSlot_ = -1;
};

// The offset, in units of the block's (width, height), from the anchor to the block's top-left
// corner: UpperLeft gives (0, 0), MiddleCenter (-0.5, 0.5), LowerRight (-1, 1).
Vec2 AnchorToTopLeft(TextMeshAnchor anchor);

}  // namespace ft
