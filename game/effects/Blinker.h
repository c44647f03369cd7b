#pragma once
// Makes the UI graphics on its object pulse between two opacities: a badge or a hint that
// asks to be noticed. Each graphic keeps its own colour; only its opacity changes.
#include "engine/core/Behaviour.h"

class Blinker : public engine::Behaviour {
    ALLEY_COMPONENT(Blinker, Behaviour)

public:
    float period = 1.0f;  // seconds from bright to bright
    float minAlpha = 0.25f;
    float maxAlpha = 1.0f;
    bool unscaledTime = true;

    // Starts bright.
    void OnEnable() override;
    void Update() override;

private:
    void Apply() const;

    float phase_ = 0.0f;  // fraction of the period gone
};
