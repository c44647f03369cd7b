#pragma once

namespace engine {

// The kind of device the player used last; the game hides the on-screen controls while a
// keyboard or gamepad is in use.
enum class InputDevice { Touch, Mouse, Keyboard, Gamepad };

}  // namespace engine
