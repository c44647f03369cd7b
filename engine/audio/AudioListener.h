#pragma once
// The ears of the scene, normally on the main camera. Positional sounds are heard from the
// most recently enabled listener that is still active.
#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
    ALLEY_COMPONENT(AudioListener, Behaviour)

public:
    // The listener in use, or null when none is active (sounds are then heard as 2D).
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
