#pragma once
// A key, gamepad button or trigger the player pressed while Input was capturing.
#include <cstdint>

namespace engine {

struct CapturedPress {
    enum class Kind { Key, GamepadButton, GamepadTrigger };
    Kind kind = Kind::Key;
    int32_t code = 0;  // SDL keycode, SDL_GameControllerButton or SDL_GameControllerAxis

    bool operator==(const CapturedPress&) const = default;
};

}  // namespace engine
