#pragma once
// A value within a range, shown by stretching a fill rect and moving a handle rect.
// Display-only by default (interactable false): game code sets the value. When interactable, a
// press on it sets the value from the press position along its direction.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_event.hpp"

namespace ft {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Behaviour {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // optional: its anchors span from the start to the value
    Ref<RectTransform> handleRect;  // optional: its anchors sit at the value
    bool interactable = false;
    UIEvent<float> onValueChanged;  // called with the new value when it changes

    // The value, always within [minValue, maxValue] (rounded when wholeNumbers).
    float value() const;
    // Keeps v within the range (NaN counts as minValue); updates the visuals; notifies on change.
    void SetValue(float v);
    // As SetValue, without notifying the listeners.
    void SetValueWithoutNotify(float v);
    // The value as a fraction 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    // Puts the fill and handle anchors where the current value says.
    void UpdateVisuals();

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    float Constrain(float v) const;
    float value_ = 0;
};

}  // namespace ft
