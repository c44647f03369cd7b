/*
 * Keeps one number within a range and shows it by moving the anchors of the fill and handle
 * rectangles. A press or drag is turned into a fraction of the track, then into a value, and goes
 * through the same path as a call from code: clamp, store, redraw, then notify on a change.
 * Loading and SetValueWithoutNotify stop before the notification.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiEventField.h"

namespace engine {

ALLEY_TYPE(Slider)

void Slider::Describe(Schema<Slider>& s) {
    s.field("interactable", &Slider::interactable);
    s.field("fillRect", &Slider::fillRect);
    s.field("handleRect", &Slider::handleRect);
    s.field("direction", &Slider::direction);
    s.field("minValue", &Slider::minValue);
    s.field("maxValue", &Slider::maxValue);
    s.field("wholeNumbers", &Slider::wholeNumbers);
    s.property("value", &Slider::value, &Slider::SetValueWithoutNotify);
    s.field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Clamp(float v) const {
    // std::clamp needs its lower bound first, so the ends are sorted; with minValue 10 and
    // maxValue 0, an input of 12 becomes 10.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

bool Slider::Set(float v) {
    v = Clamp(v);
    // Compared after clamping, so pushing further past an end counts as no change.
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, because the range and direction are public fields
    // that may have been altered since the last call.
    UpdateVisuals();
    return changed;
}

void Slider::SetValue(float v) {
    if (Set(v)) onValueChanged.Invoke(gameObject().name, value_);
}

void Slider::SetValueWithoutNotify(float v) { Set(v); }

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it reads as the start of the track.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo = fill->anchorMin();
        glm::vec2 hi = fill->anchorMax();
        // Only the slider's axis is touched. At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1
        // when reversed.
        lo[axis] = reversed ? 1.0f - n : 0.0f;
        hi[axis] = reversed ? 1.0f : n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo = handle->anchorMin();
        glm::vec2 hi = handle->anchorMax();
        // Both anchors meet at one point, so the handle moves along the axis without being
        // stretched.
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    // The track is the area the handle (or the fill) moves in: its parent's rectangle.
    const RectTransform* track = nullptr;
    if (handleRect) track = handleRect->parentRect();
    if (!track && fillRect) track = fillRect->parentRect();
    if (!track) track = GetComponent<RectTransform>();
    glm::vec2 local;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                            eventData.pressEventCamera, local))
        return;
    const UiRect r = track->rect();
    const int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    // A track with no length gives no fraction to compute.
    if (r.size[axis] <= 0.0f) return;
    float n = std::clamp((local[axis] - r.position[axis]) / r.size[axis], 0.0f, 1.0f);
    // Mirrors the flip in UpdateVisuals, so the handle lands under the pointer.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!interactable) return;
    eventData.useDragThreshold = false;
    FollowPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on each event, so clearing interactable during a drag stops the value from
    // following.
    if (interactable) FollowPointer(eventData);
}

}  // namespace engine
