#pragma once
// Makes its object pop in whenever it appears: it grows from a small size past its own
// size and settles back, and then, if asked, keeps breathing gently (a buy button, a
// message box, a badge).
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

class PopUpScale : public engine::Behaviour {
    ALLEY_COMPONENT(PopUpScale, Behaviour)

public:
    float duration = 0.35f;    // seconds to pop in
    float startScale = 0.2f;   // of the object's own size
    float pulseAmount = 0.0f;  // fraction of the size it breathes by after popping; 0: still
    float pulsePeriod = 1.2f;
    bool unscaledTime = true;

    // Remembers the object's own size.
    void Awake() override;
    // Pops in again.
    void OnEnable() override;
    void Update() override;
    // Leaves the object at its own size.
    void OnDisable() override;

    // The size factor at a time since the pop began.
    float ScaleAt(float seconds) const;

private:
    glm::vec3 size_{1.0f};
    float elapsed_ = 0.0f;
};
