#pragma once
// An on-screen action button: sends its named action to the input hub when pressed and
// when released, so a thumb on the screen drives the fighter like a key would.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

class InputManager;

class UIButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ALLEY_COMPONENT(UIButton, Behaviour)

public:
    std::string actionDown;  // sent with PRESS; empty sends nothing
    std::string actionUp;    // sent with RELEASE; empty sends nothing
    engine::Ref<InputManager> inputmanager;

    // Looks the hub up while it is missing.
    void Update() override;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};
