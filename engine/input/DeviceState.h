#pragma once
// What the devices hold in the current frame: the raw state Input reads back and the
// bindings are evaluated against.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

namespace engine {

struct GamepadState {
    static constexpr int kButtons = 21;  // SDL_CONTROLLER_BUTTON_MAX
    static constexpr int kAxes = 6;      // SDL_CONTROLLER_AXIS_MAX

    int32_t instanceId = -1;
    void* controller = nullptr;  // SDL_GameController*, null for none
    std::string name;
    std::array<bool, kButtons> held{};
    std::array<bool, kButtons> down{};
    std::array<bool, kButtons> up{};
    // Sticks -1..1 as SDL reports them (y grows downwards), triggers 0..1.
    std::array<float, kAxes> axes{};
};

struct DeviceState {
    std::vector<int32_t> keysHeld;
    std::vector<int32_t> keysDown;
    std::vector<int32_t> keysUp;
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    bool mouseKnown = false;  // no movement is counted before the first position
    glm::vec2 mousePosition{0.0f};
    glm::vec2 mouseDelta{0.0f};
    std::vector<Touch> touches;
    std::vector<int64_t> touchSources;  // the device finger behind each touch
    std::vector<GamepadState> pads;
    std::vector<PointerEvent> pointerEvents;

    bool KeyHeld(int32_t key) const;
    bool AnyKeyHeld(const std::vector<int32_t>& keys) const;
    bool AnyPadButtonHeld(int button) const;
};

}  // namespace engine
