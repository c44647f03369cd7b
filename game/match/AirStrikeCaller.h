#pragma once
// The HUD's air-strike button: a press calls a strike over the player, then the button
// cools down under its overlay (a radial fill that empties on play time) before it can be
// pressed again. The bound "AirStrike" key or gamepad button presses it too.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/ActionState.h"

namespace engine {
class Image;
}

class AirStrikeCaller : public engine::Behaviour {
    ALLEY_COMPONENT(AirStrikeCaller, Behaviour)

public:
    engine::Ref<engine::GameObject> strike;  // the strike prefab, copied with its own rotation
    engine::Ref<engine::Image> overlay;      // covers the button while it cools down
    float coolDown = 25.0f;                  // seconds of play between strikes
    bool waiting = false;
    float remaining = 0.0f;                  // seconds of cool-down left

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Bound to the button: calls a strike unless cooling down, paused or over.
    void Call_Air_Strike();
    // Whether a press would call a strike now.
    bool Ready() const;

private:
    void OnAction(const std::string& action, engine::ActionState state);
};
