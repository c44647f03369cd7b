#pragma once
// Names of keys, mouse buttons and gamepad controls as content files and game code write
// them: keys by SDL's key names, case-insensitive ("Space", "Left Shift", "a", "Up"),
// mouse buttons "left", "right", "middle", gamepad controls by SDL's game-controller names
// ("a", "x", "start", "dpup", "leftshoulder"; axes "leftx", "lefty", "lefttrigger").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class InputNames {
public:
    // An SDL keycode.
    static std::optional<int32_t> Key(std::string_view name);
    // 0 left, 1 right, 2 middle.
    static std::optional<int> MouseButton(std::string_view name);
    // An SDL_GameControllerButton.
    static std::optional<int> GamepadButton(std::string_view name);
    // An SDL_GameControllerAxis.
    static std::optional<int> GamepadAxis(std::string_view name);

    // The names the look-ups above accept, for files and labels; empty for unknown codes.
    static std::string KeyName(int32_t key);
    static std::string GamepadButtonName(int button);
    static std::string GamepadAxisName(int axis);
};

}  // namespace engine
