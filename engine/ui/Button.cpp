/*
 * Turns pointer events into a pressed flag, a tint on the target graphic and an onClick call. Each
 * change of state ends in ApplyTint, which works the colour out afresh from the flags. Presses and
 * clicks are ignored while the button is not interactable, but a release clears the flag in either
 * state.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventField.h"

namespace engine {

ALLEY_TYPE(Button)

void Button::Describe(Schema<Button>& s) {
    s.property("interactable", &Button::interactable, &Button::SetInteractable);
    s.field("targetGraphic", &Button::targetGraphic);
    s.field("normalColor", &Button::normalColor);
    s.field("pressedColor", &Button::pressedColor);
    s.field("disabledColor", &Button::disabledColor);
    s.field("onClick", &Button::onClick);
}

Graphic* Button::target() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    // The event system skips disabled components, so the release of a held press would not arrive
    // to clear this.
    pressed_ = false;
    ApplyTint();
}

void Button::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* g = target();
    if (!g) return;
    if (!interactable_) g->tint = disabledColor;
    else if (pressed_ && isActiveAndEnabled()) g->tint = pressedColor;
    else g->tint = normalColor;
}

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable_) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!interactable_ || !isActiveAndEnabled()) return;
    onClick.Invoke(gameObject().name);
}

}  // namespace engine
