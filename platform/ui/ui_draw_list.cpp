/*
 * Turns the live canvases of a world into a flat list of draw items. The canvases are sorted
 * lowest first, and each one's object tree is walked depth first, passing down the parent's rect
 * and the nearest enabled button. Each enabled graphic on the way becomes an item unless its
 * colour or content leaves nothing to draw. The order of the list is the painting order, so
 * nothing may reorder it afterwards.
 */
#include "platform/ui/ui_draw_list.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace ft {
namespace {

// Fixed for one canvas's walk: its pixels per reference unit, and the output list that all
// canvases share.
struct DrawContext {
    float ppu;
    std::vector<UIDrawItem>* out;
};

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A linear fill is a crop of the rect and of the sprite alike, so the renderer needs no fill logic.
bool CropLinearFill(const Image& image, UIDrawItem& item) {
    const float a = image.fillAmount();
    // Returning false tells the caller to drop the item, so a rect of zero size is not emitted.
    if (a <= 0) return false;
    const float cut = 1.0f - a;
    if (image.fillMethod == FillMethod::Horizontal) {
        if (image.fillOrigin == FillOrigin::Right) {
            // The origin moves by the full width, so this must come before the width is scaled.
            // With x 100, w 200 and a fill of 0.25, cut is 0.75: x becomes 250 and w 50, and a
            // full uv becomes x 0.75, w 0.25.
            item.rect.x += item.rect.w * cut;
            item.uv.x += item.uv.w * cut;
        }
        item.rect.w *= a;
        item.uv.w *= a;
    } else {
        // Rects run top-down, so a fill from the bottom keeps the lower part.
        if (image.fillOrigin == FillOrigin::Bottom) {
            item.rect.y += item.rect.h * cut;
            item.uv.y += item.uv.h * cut;
        }
        item.rect.h *= a;
        item.uv.h *= a;
    }
    return true;
}

bool FillImage(const Image& image, UIDrawItem& item) {
    item.kind = UIDrawKind::Image;
    item.sprite = image.sprite;
    if (image.type != ImageType::Filled) return true;
    // A sector cannot be expressed as a smaller rect, so only the radial method passes its fill
    // settings on to the renderer.
    if (image.fillMethod != FillMethod::Radial360) return CropLinearFill(image, item);
    if (image.fillAmount() <= 0) return false;
    item.radialFill = true;
    item.fillAmount = image.fillAmount();
    item.fillOrigin = image.fillOrigin;
    item.fillClockwise = image.fillClockwise;
    return true;
}

bool FillText(const Text& text, float ppu, UIDrawItem& item) {
    if (text.text.empty()) return false;
    item.kind = UIDrawKind::Text;
    item.text = text.text;
    // Font sizes are in reference units: size 40 on a canvas at 0.5 pixels per unit gives 20
    // pixels.
    item.fontSizePixels = text.fontSize * ppu;
    item.alignment = text.alignment;
    item.bold = text.bold;
    return true;
}

bool FillKind(const Graphic& g, float ppu, UIDrawItem& item) {
    if (const auto* image = dynamic_cast<const Image*>(&g)) return FillImage(*image, item);
    if (const auto* raw = dynamic_cast<const RawImage*>(&g)) {
        item.kind = UIDrawKind::RawImage;
        item.sprite = raw->texture;
        item.uv = raw->uvRect;
        return true;
    }
    if (const auto* text = dynamic_cast<const Text*>(&g)) return FillText(*text, ppu, item);
    return false;
}

void EmitGraphic(const Graphic& g, const Rect& rect, const Button* button, DrawContext& ctx) {
    UIDrawItem item;
    item.source = g.id();
    item.rect = rect;
    item.color = g.color;
    // Only the drawing turns; hit testing keeps the axis-aligned rect, which is what buttons want.
    item.rotation = g.transform()->localEulerAngles().z;
    // The button may sit on an ancestor, so the pointer comparison limits dimming to its one
    // target graphic.
    if (button && !button->interactable && button->targetGraphic == &g)
        item.color = Multiply(item.color, button->disabledColor);
    // Tested after dimming, so a disabled colour with zero alpha hides the graphic too.
    if (item.color.a <= 0 || !FillKind(g, ctx.ppu, item)) return;
    ctx.out->push_back(std::move(item));
}

// A nested object with an enabled Canvas is left out of its parent's walk, as it is collected from
// the canvas list; walking it here as well would draw it twice.
bool HoldsOwnCanvas(const GameObject& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->enabled();
}

void CollectIn(const GameObject& object, const Rect& rect, const Button* inherited, DrawContext& ctx) {
    const Button* button = inherited;
    // An enabled button replaces the inherited one for this object and its whole subtree.
    if (auto* own = object.GetComponent<Button>(); own && own->enabled()) button = own;
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled())
            EmitGraphic(*g, rect, button, ctx);
    for (const Transform* child : object.transform()->children()) {
        const GameObject& c = *child->gameObject();
        if (!c.activeInHierarchy() || HoldsOwnCanvas(c)) continue;
        const auto* rt = c.GetComponent<RectTransform>();
        // A child without a RectTransform takes its parent's rect unchanged.
        CollectIn(c, rt ? rt->RectIn(rect, ctx.ppu) : rect, button, ctx);
    }
}

}  // namespace

Mat4 DrawTransform(const UIDrawItem& item) {
    if (item.rotation == 0) return Mat4(1.0f);
    const Vec3 centre(item.rect.x + item.rect.w * 0.5f, item.rect.y + item.rect.h * 0.5f, 0);
    // Screen y runs down, so a counter-clockwise turn as seen is a negative angle here.
    const Mat4 turn = glm::rotate(Mat4(1.0f), glm::radians(-item.rotation), Vec3(0, 0, 1));
    // Read right to left: move the centre to the origin, turn, move back. A rect at (100, 100)
    // sized 50 by 20 turns about (125, 110).
    return glm::translate(Mat4(1.0f), centre) * turn * glm::translate(Mat4(1.0f), -centre);
}

void CollectDrawItems(World& world, Vec2 screenSize, std::vector<UIDrawItem>& out) {
    out.clear();
    // Reused from call to call: drawing allocates nothing once the interface has settled.
    thread_local std::vector<Canvas*> canvases;
    Canvas::LiveCanvases(world, canvases);
    std::sort(canvases.begin(), canvases.end(),
              [](const Canvas* a, const Canvas* b) { return b->IsAbove(*a); });
    const Rect screen{0, 0, screenSize.x, screenSize.y};
    for (const Canvas* canvas : canvases) {
        DrawContext ctx{canvas->PixelsPerUnit(screenSize), &out};
        CollectIn(*canvas->gameObject(), screen, nullptr, ctx);
    }
}

}  // namespace ft
