#pragma once
// Behaviour: a component that can be enabled and disabled and takes part in the frame.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Behaviour : public Component {
    ALLEY_COMPONENT(Behaviour, Component)

public:
    bool enabled() const { return enabled_; }
    // Enabling or disabling runs OnEnable / OnDisable when the object is active.
    void SetEnabled(bool on);
    // Enabled, on an object active in hierarchy, and woken.
    bool isActiveAndEnabled() const { return live_; }

    // Every time the component becomes active and enabled.
    virtual void OnEnable() {}
    // Once, before the first Update or FixedUpdate; a disabled behaviour waits.
    virtual void Start() {}
    // Every frame, after the fixed steps.
    virtual void Update() { skips_ |= kSkipsUpdate; }
    // Every 0.02 s fixed step, before the physics step.
    virtual void FixedUpdate() { skips_ |= kSkipsFixedUpdate; }
    // Every frame, after animation.
    virtual void LateUpdate() { skips_ |= kSkipsLateUpdate; }
    // When the component stops being active and enabled.
    virtual void OnDisable() {}

private:
    friend class World;
    friend class GameObject;
    friend class FrameLoop;
    bool enabled_ = true;
    bool live_ = false;     // OnEnable ran and OnDisable has not since
    bool started_ = false;
    // The per-step callbacks this type leaves empty: the default bodies mark themselves
    // when first run, so the frame stops walking a behaviour for a step it does nothing in.
    static constexpr uint8_t kSkipsUpdate = 1;
    static constexpr uint8_t kSkipsFixedUpdate = 2;
    static constexpr uint8_t kSkipsLateUpdate = 4;
    uint8_t skips_ = 0;
};

}  // namespace engine
