#pragma once
// Short helpers for scene builders. Each creates objects in the current World, named exactly as
// given (automation finds them by name), under the given parent (nullptr: a root object).
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace ft {

// A root object with a full-screen RectTransform and a Canvas.
GameObject* MakeCanvas(std::string name, int sortingOrder = 0);
// A container, with an Image of the colour when it is not fully transparent; blocksPresses makes
// that image stop presses (a dialog backdrop).
GameObject* MakePanel(std::string name, GameObject* parent, const UILayout& layout,
                      Color color = Color::Clear(), bool blocksPresses = false);
GameObject* MakePanel(std::string name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                      Color color = Color::Clear(), bool blocksPresses = false);
Text* MakeText(std::string name, GameObject* parent, const UILayout& layout, std::string text, float fontSize,
               Color color = Color::White(), TextAnchor alignment = TextAnchor::MiddleCenter);
Image* MakeImage(std::string name, GameObject* parent, const UILayout& layout, SpritePtr sprite,
                 Color color = Color::White());
RawImage* MakeRawImage(std::string name, GameObject* parent, const UILayout& layout, SpritePtr texture,
                       Color color = Color::White());
// A button object with an Image (its target graphic) and, for a non-empty label, a child Text
// named "Text" filling it.
Button* MakeButton(std::string name, GameObject* parent, const UILayout& layout, std::string label,
                   Color color = Color::White(), float fontSize = 48, Color labelColor = Color::Black());

struct SliderStyle {
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Color background{0.2f, 0.2f, 0.2f, 1};
    Color fill{0.2f, 0.8f, 0.2f, 1};
};
// A slider object with a background Image and a child "Fill" Image wired as its fillRect.
Slider* MakeSlider(std::string name, GameObject* parent, const UILayout& layout,
                   const SliderStyle& style = {});

}  // namespace ft
