/*
 * Builds interface objects for scenes. One shared step creates the named object, parents it and
 * gives it a RectTransform with its layout; each helper then adds its graphic or control and
 * returns the object or the component it added. The button and slider helpers reuse the text and
 * image helpers for their children, and as children these are drawn over the parent's own image.
 */
#include "platform/ui/ui_builder.hpp"

#include "platform/core/world.hpp"

namespace ft {
namespace {

GameObject* MakeElement(std::string name, GameObject* parent, const UILayout& layout) {
    GameObject* object = NewObject(std::move(name), parent ? parent->transform() : nullptr);
    object->AddComponent<RectTransform>()->SetLayout(layout);
    return object;
}

}  // namespace

// Drawing and hit testing hand a canvas's object the whole screen as its rect without asking its
// RectTransform, so the stretched layout agrees with what they use.
GameObject* MakeCanvas(std::string name, int sortingOrder) {
    GameObject* object = MakeElement(std::move(name), nullptr, UILayout::Stretch());
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}

GameObject* MakePanel(std::string name, GameObject* parent, const UILayout& layout, Color color,
                      bool blocksPresses) {
    GameObject* object = MakeElement(std::move(name), parent, layout);
    // A fully transparent blocker still needs its Image: drawing drops it for its zero alpha, but
    // the press search looks only at raycastTarget. With neither colour nor blocking, the object
    // stays a bare container.
    if (color.a > 0 || blocksPresses) {
        auto* image = object->AddComponent<Image>();
        image->color = color;
        image->raycastTarget = blocksPresses;
    }
    return object;
}

GameObject* MakePanel(std::string name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Color color,
                      bool blocksPresses) {
    return MakePanel(std::move(name), parent, UILayout::Span(anchorMin, anchorMax), color, blocksPresses);
}

Text* MakeText(std::string name, GameObject* parent, const UILayout& layout, std::string text, float fontSize,
               Color color, TextAnchor alignment) {
    auto* t = MakeElement(std::move(name), parent, layout)->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

Image* MakeImage(std::string name, GameObject* parent, const UILayout& layout, SpritePtr sprite,
                 Color color) {
    auto* image = MakeElement(std::move(name), parent, layout)->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
}

RawImage* MakeRawImage(std::string name, GameObject* parent, const UILayout& layout, SpritePtr texture,
                       Color color) {
    auto* raw = MakeElement(std::move(name), parent, layout)->AddComponent<RawImage>();
    raw->texture = std::move(texture);
    raw->color = color;
    return raw;
}

Button* MakeButton(std::string name, GameObject* parent, const UILayout& layout, std::string label,
                   Color color, float fontSize, Color labelColor) {
    GameObject* object = MakeElement(std::move(name), parent, layout);
    auto* image = object->AddComponent<Image>();
    image->color = color;
    auto* button = object->AddComponent<Button>();
    // Only this image takes the disabled colour when the button is drawn; the label keeps its own.
    button->targetGraphic = image;
    if (!label.empty()) MakeText("Text", object, UILayout::Stretch(), std::move(label), fontSize, labelColor);
    return button;
}

Slider* MakeSlider(std::string name, GameObject* parent, const UILayout& layout, const SliderStyle& style) {
    GameObject* object = MakeElement(std::move(name), parent, layout);
    object->AddComponent<Image>()->color = style.background;
    // With no sprite the fill is drawn as a plain rect of the style's colour.
    Image* fill = MakeImage("Fill", object, UILayout::Stretch(), nullptr, style.fill);
    auto* slider = object->AddComponent<Slider>();
    slider->minValue = style.minValue;
    slider->maxValue = style.maxValue;
    slider->wholeNumbers = style.wholeNumbers;
    slider->direction = style.direction;
    slider->fillRect = fill->GetComponent<RectTransform>();
    // Set last, so the starting value is applied with the range, rounding, direction and fill rect
    // already in place.
    slider->SetValueWithoutNotify(style.value);
    return slider;
}

}  // namespace ft
