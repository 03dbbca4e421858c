/*
 * Keeps a number within a range and mirrors it into the anchors of two rects. Both setters pass
 * through Constrain and then UpdateVisuals, which writes anchors on the slider's axis and leaves
 * the other axis alone. The range fields are public, so value() constrains again on reading, but
 * the rects follow such a change only when UpdateVisuals next runs.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace ft {

float Slider::Constrain(float v) const {
    // std::clamp needs its low bound first, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    // NaN fails both comparisons in clamp and would come out unchanged.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // Rounding can step past a fractional bound, so clamp again afterwards.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

float Slider::value() const {
    return Constrain(value_);
}

void Slider::SetValue(float v) {
    // If maxValue has dropped from 10 to 5 with 8 stored, this reads 5, so SetValue(5) notifies
    // nobody.
    const float before = value();
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // Reversed bounds still work: from 10 to 0, a value of 3 gives -7 / -10 = 0.7.
    return range == 0 ? 0.0f : std::clamp((value() - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

namespace {

// Anchors run top-left to bottom-right, so "up" and "left" fills grow from the far end.
struct AxisSpan {
    int axis;      // 0 = x, 1 = y
    bool fromMax;  // grows from anchor 1 toward 0
};

AxisSpan SpanOf(SliderDirection d) {
    switch (d) {
        case SliderDirection::LeftToRight:
            return {0, false};
        case SliderDirection::RightToLeft:
            return {0, true};
        case SliderDirection::BottomToTop:
            return {1, true};
        case SliderDirection::TopToBottom:
            return {1, false};
    }
    return {0, false};
}

}  // namespace

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const AxisSpan span = SpanOf(direction);
    // BottomToTop at t = 0.3 gives 0.7, so the fill spans 0.7 to 1, the lowest 30 percent.
    const float at = span.fromMax ? 1.0f - t : t;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin[span.axis] = span.fromMax ? at : 0.0f;
        fill->anchorMax[span.axis] = span.fromMax ? 1.0f : at;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin[span.axis] = at;
        handle->anchorMax[span.axis] = at;
    }
}

}  // namespace ft
