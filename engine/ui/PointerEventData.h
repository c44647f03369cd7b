#pragma once
// What the event system tells pointer handlers: one record per pointer, kept from its
// press to its release, so a handler sees the same press position and targets throughout.
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ScreenCamera;

struct PointerEventData {
    int pointerId = 0;             // a touch's fingerId, or PointerEvent::kMousePointerId
    glm::vec2 position{0.0f};      // screen pixels, origin bottom-left, y up
    glm::vec2 delta{0.0f};         // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};
    // The camera that saw the press; null for screen canvases, whose world space is the
    // screen (pass it on to RectTransformUtility).
    const ScreenCamera* pressEventCamera = nullptr;
    Ref<GameObject> pointerCurrentRaycast;  // the top-most raycast target under the pointer
    Ref<GameObject> pointerPress;           // the object that took the press
    Ref<GameObject> pointerDrag;            // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    // A press handler may clear it so dragging starts with the first movement (sliders).
    bool useDragThreshold = true;
};

}  // namespace engine
