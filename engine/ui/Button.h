#pragma once
// Button: a click on the element runs its onClick calls (scene bindings by method name)
// and then the listeners code added. A button that is not interactable still takes the
// press, so nothing under it reacts, but does nothing with it. The target graphic is
// tinted by state: pressed while held, disabled while not interactable.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

class Button : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    ALLEY_COMPONENT(Button, Behaviour)

public:
    Ref<Graphic> targetGraphic;  // the graphic on the button's own object when not set
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    UiEvent<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool isPressed() const { return pressed_; }

    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    Graphic* target() const;
    void ApplyTint();

    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace engine
