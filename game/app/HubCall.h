#pragma once
// One call of the autoplay bot on the input hub: a stick direction, or an action pressed or
// released, as the on-screen controls send them. The bot bypasses the devices, so a
// recording keeps these calls beside the device events and a replay makes them again.
#include <glm/glm.hpp>
#include <string>

class InputManager;

struct HubCall {
    enum class Kind { Stick, Press, Release };
    Kind kind = Kind::Stick;
    std::string action;        // Press and Release
    glm::vec2 direction{0.0f};  // Stick

    bool operator==(const HubCall&) const = default;
};

// Makes the call on hub.
void Deliver(InputManager& hub, const HubCall& call);
