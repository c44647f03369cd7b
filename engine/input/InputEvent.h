#pragma once
// One change of the player's devices as Input applies it in a frame: a key, a mouse button
// or move, a finger, a gamepad connected, pressed, moved or removed, or an action or
// direction sent by a script. Input reports each frame's applied changes so a recording can
// queue the same changes into the same frames of a later run (Input::Inject).
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/ActionState.h"

namespace engine {

struct InputEvent {
    enum class Kind { Key, MouseButton, MouseMove, TouchDown, TouchMove, TouchUp, TouchCancel, PadAdded, PadButton,
                      PadAxis, PadRemoved, Action, Direction };
    Kind kind = Kind::Key;
    int64_t finger = 0;
    int32_t code = 0;      // key, mouse button, pad button or axis
    int32_t pad = 0;       // controller instance id
    bool down = false;
    float value = 0.0f;    // pad axis
    glm::vec2 position{0.0f};  // mouse, finger or direction
    std::string action;    // action name; the pad's name for PadAdded
    ActionState state = ActionState::Press;

    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
