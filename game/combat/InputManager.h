#pragma once
// The input hub of a level: every on-screen button, stick, key and gamepad ends up as one
// of its two class-wide events, an action (name and button state) or a direction.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

enum class INPUTTYPE : int {
    KEYBOARD = 0,
    JOYPAD = 5,
    TOUCHSCREEN = 10,
};

inline constexpr auto EnumEntries(INPUTTYPE) {
    return std::array{std::pair{"KEYBOARD", INPUTTYPE::KEYBOARD}, std::pair{"JOYPAD", INPUTTYPE::JOYPAD},
                      std::pair{"TOUCHSCREEN", INPUTTYPE::TOUCHSCREEN}};
}

enum class BUTTONSTATE : int {
    PRESS = 0,
    RELEASE = 5,
    HOLD = 10,
};

inline constexpr auto EnumEntries(BUTTONSTATE) {
    return std::array{std::pair{"PRESS", BUTTONSTATE::PRESS}, std::pair{"RELEASE", BUTTONSTATE::RELEASE},
                      std::pair{"HOLD", BUTTONSTATE::HOLD}};
}

class InputManager : public engine::Behaviour {
    ALLEY_COMPONENT(InputManager, Behaviour)

public:
    INPUTTYPE inputType = INPUTTYPE::TOUCHSCREEN;

    // Class-wide: subscribers need no reference to the manager and remove themselves
    // when disabled.
    static engine::Event<const std::string&, BUTTONSTATE> onInputEvent;
    static engine::Event<glm::vec2, bool> onDirectionInputEvent;
    static bool defendKeyDown;

    void Start() override;

    // Touch entry points.
    void OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState);
    void OnTouchScreenJoystickEvent(glm::vec2 joystickDir);
    static void DirectionEvent(glm::vec2 dir, bool doubleTapActive);
};
