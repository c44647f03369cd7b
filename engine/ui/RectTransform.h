#pragma once
// RectTransform: the rectangle of a UI element, a component next to the object's
// Transform. It keeps the Transform's local position in step with its anchored position:
// the pivot sits at anchoredPosition from the anchors' reference point in the parent's
// rectangle. Writing the Transform directly (game code moving a knob to a world point) is
// read back as a new anchored position, so both stay valid ways to move an element.
// Re-parenting with the local position kept keeps the anchored position (the element
// takes the same place in its new parent); re-parenting that keeps the world position
// keeps that instead.
//
// Units are canvas units; under a screen canvas the Transform's world space is screen
// pixels (origin bottom-left, y up), scaled by the canvas.
#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
    ALLEY_COMPONENT(RectTransform, Component)

public:
    // Normalised corners of the anchor box in the parent's rectangle.
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    // The pivot's offset from the anchors' reference point (the anchor box lerped by pivot).
    glm::vec2 anchoredPosition() const;
    // Size beyond the anchor box: the whole size when both anchors coincide.
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Normalised point of the own rectangle that sits at the Transform's position.
    glm::vec2 pivot() const { return pivot_; }

    // Each setter keeps the others' meaning and moves children whose anchors depend on
    // this rectangle.
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetPivot(glm::vec2 v);

    // The own rectangle in local space: its lower-left corner relative to the pivot, and its size.
    UiRect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The world corners' bounding box in x and y (screen pixels under a screen canvas).
    UiRect worldRect() const;

    // Brings this element and its parents in step with re-parenting and Transform writes;
    // every getter does it, so only code reading the Transform directly needs it.
    void SyncChain() const;

    // The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;
    // The outermost canvas above (or on) this object, or null.
    Canvas* rootCanvas() const;

private:
    glm::vec2 AnchorReference() const;
    // Brings anchored_ and the Transform back in step after outside changes.
    void Sync() const;
    // Writes the Transform's local position from anchored_.
    void Push() const;
    void SyncSubtree() const;
    void PushSubtree() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec2 pivot_{0.5f};
    mutable glm::vec2 anchored_{0.0f};
    // The Transform's local x and y as last written or read here; a difference means
    // someone else moved the Transform.
    mutable std::optional<glm::vec2> synced_;
    mutable const Transform* syncedParent_ = nullptr;
};

}  // namespace engine
