#pragma once
// The developer frame counter: a label showing frames per second of real time, counted
// over a short window so the figure is readable. It shows only when the GameSettings
// resource asks for it (showFPSCounter) and otherwise removes its object when it starts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class FPSCounter : public engine::Behaviour {
    ALLEY_COMPONENT(FPSCounter, Behaviour)

public:
    float updateInterval = 0.5f;  // real seconds between readings

    void Start() override;
    void Update() override;

    // The last reading, in frames per second; 0 before the first.
    int framesPerSecond() const { return framesPerSecond_; }

private:
    engine::Ref<engine::Text> label_;
    int frames_ = 0;
    float elapsed_ = 0.0f;
    int framesPerSecond_ = 0;
};
