#pragma once
// What the renderer draws for the interface, back to front: canvases by sortingOrder, then the
// object tree under each canvas in order (a parent before its children, earlier siblings first).
// Inactive objects, disabled graphics, fully transparent colours and empty fills produce no item.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

namespace ft {

class World;

enum class UIDrawKind { Image, RawImage, Text };

struct UIDrawItem {
    UIDrawKind kind = UIDrawKind::Image;
    ObjectId source;      // the component drawn, e.g. to cache a text's rendering
    Rect rect;            // pixels, top-left origin; for a linear fill only the filled part
    Color color;          // already dimmed for a button that is not interactable
    SpritePtr sprite;     // the sprite or texture; null: a plain rect of the colour
    Rect uv{0, 0, 1, 1};  // part of the sprite drawn into rect, (0, 0) its top-left
    float rotation = 0;   // degrees about the rect's centre, counter-clockwise as seen: the object's z angle

    // Radial fill (Image with ImageType::Filled and FillMethod::Radial360): draw only the sector.
    bool radialFill = false;
    float fillAmount = 1;
    int fillOrigin = 0;  // FillOrigin::Radial*
    bool fillClockwise = true;

    // Text: a view of the component's string, valid until that string changes.
    std::string_view text;
    float fontSizePixels = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

// Pixel space to pixel space: turns the item's rect about its centre by its rotation.
Mat4 DrawTransform(const UIDrawItem& item);

// Clears out and fills it with this frame's items in draw order; a reused vector stops allocating.
void CollectDrawItems(World& world, Vec2 screenSize, std::vector<UIDrawItem>& out);

}  // namespace ft
