#pragma once
// A real SDL game controller for tests: SDL's virtual joystick with every controller
// axis and button. Returns its device index, or -1 (SDL_GetError says why).
#include <SDL.h>

#include "engine/input/Input.h"

namespace test {

inline int AttachVirtualGamepad() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace test

namespace test {

// Hands the SDL events of the virtual gamepads (plugging, buttons) to Input, as the
// window's event loop does.
inline void PassGamepadEvents() {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) engine::Input::HandleSdlEvent(e);
}

}  // namespace test
