#pragma once
// Keyboard, mouse and gamepad bindings (content/config/bindings.json): named actions that
// raise the same press and release events as the on-screen buttons, the keys and stick
// that give the direction the on-screen stick gives, and named axes read by game code.
//
//   {"deadZone": 0.2, "triggerThreshold": 0.5,
//    "actions": {"Punch": {"keys": ["J"], "mouse": ["left"], "gamepad": ["x", "righttrigger"]}},
//    "direction": {"up": {"keys": ["W", "Up"], "gamepad": ["dpup"]}, "down": {...},
//                  "left": {...}, "right": {...}, "stick": "left"},
//    "axes": {"Horizontal": {"positive": ["D"], "negative": ["A"], "gamepad": "leftx"},
//             "Vertical": {"positive": ["W"], "negative": ["S"], "gamepad": "lefty", "invert": true},
//             "Mouse Y": {"mouse": "y", "sensitivity": 0.1}}}
//
// An action written {"as": "Punch"} has the keys and buttons of the named action, now and
// after the player changes them (the weapon styles' one attack button is the punch key).
// Every section is optional. A gamepad entry of an action may name a trigger axis, which
// counts as held beyond triggerThreshold. "invert" flips an axis's gamepad part (SDL's
// stick y grows downwards); key and mouse parts read up and right as positive.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct ActionBinding {
    std::string name;
    std::string as;                     // the action whose keys and buttons this one shares
    std::vector<int32_t> keys;          // SDL keycodes
    std::vector<int> mouseButtons;      // 0 left, 1 right, 2 middle
    std::vector<int> gamepadButtons;    // SDL_GameControllerButton
    std::vector<int> gamepadTriggers;   // SDL_GameControllerAxis
};

struct DirectionBinding {
    enum Side { kUp, kDown, kLeft, kRight };
    std::array<std::vector<int32_t>, 4> keys;
    std::array<std::vector<int>, 4> gamepadButtons;
    // -1 none, 0 the left stick, 1 the right stick.
    int stick = -1;
};

struct AxisBinding {
    enum class Mouse { None, X, Y };
    std::string name;
    std::vector<int32_t> positive;
    std::vector<int32_t> negative;
    int gamepadAxis = -1;
    bool invert = false;
    // A mouse axis reads the pointer's movement this frame in pixels times sensitivity.
    Mouse mouse = Mouse::None;
    float sensitivity = 1.0f;
};

class InputBindings : public Asset {
public:
    float deadZone = 0.2f;
    float triggerThreshold = 0.5f;
    std::vector<ActionBinding> actions;  // in name order
    DirectionBinding direction;
    std::vector<AxisBinding> axes;

    const ActionBinding* FindAction(std::string_view name) const;
    const AxisBinding* FindAxis(std::string_view name) const;
    int ActionIndex(std::string_view name) const;
    // Copies each sharing action's keys and buttons from the action it names.
    void ResolveShared();

    // Throws ContentError with the file, the JSON path and the reason.
    static InputBindings Parse(const Json& document, const std::string& file);
    static std::shared_ptr<InputBindings> Load(const std::string& file);
};

}  // namespace engine
