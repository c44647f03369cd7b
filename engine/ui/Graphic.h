#pragma once
// Graphic: the base of everything a canvas draws (Image, RawImage, Text). It owns the
// colour, whether pointer presses stop at it, and the state tint a Button puts on it.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
    ALLEY_COMPONENT(Graphic, Behaviour)

public:
    Color color;
    // Presses on the rectangle stop here (and go to the handlers of this object and its
    // parents); false lets them through to what lies below.
    bool raycastTarget = true;

    void Awake() override;

    // Multiplies color when drawn; a Button sets it for its pressed and disabled looks
    // without touching the colour game code writes.
    Color tint;
    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

    RectTransform* rectTransform() const;
    Canvas* rootCanvas() const;
};

}  // namespace engine
