#pragma once
// Slider: a value between minValue and maxValue, set by pressing or dragging along the
// slider (from the first movement, no threshold) or by code. Every change of value runs
// onValueChanged with the new value; scene loading sets it without notifying. The fill
// and handle rectangles are stretched and moved along the slider's direction.
#include <array>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline constexpr auto EnumEntries(SliderDirection) {
    return std::array{std::pair{"LeftToRight", SliderDirection::LeftToRight},
                      std::pair{"RightToLeft", SliderDirection::RightToLeft},
                      std::pair{"BottomToTop", SliderDirection::BottomToTop},
                      std::pair{"TopToBottom", SliderDirection::TopToBottom}};
}

class Slider : public Behaviour, public IPointerDownHandler, public IDragHandler {
    ALLEY_COMPONENT(Slider, Behaviour)

public:
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); notifies when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    float Clamp(float v) const;
    bool Set(float v);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& eventData);

    float value_ = 0.0f;
};

}  // namespace engine
