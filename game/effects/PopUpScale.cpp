/*
 * Each enable restarts a clock, and ScaleAt turns its time into a factor on the size captured in
 * Awake. As that size is captured once, repeated pops do not compound.
 */
#include "game/effects/PopUpScale.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "game/effects/EffectClock.h"

namespace {

// How far past its size the pop overshoots (the usual "back" ease).
constexpr float kOvershoot = 1.70158f;

// Goes from 0 to 1 but passes 1 on the way: at t = 0.5 it gives 1 - 0.338 + 0.425, about 1.088.
float EaseOutBack(float t) {
    const float u = t - 1.0f;
    return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}

}  // namespace

ALLEY_TYPE(PopUpScale)
void PopUpScale::Describe(engine::Schema<PopUpScale>& s) {
    s.field("duration", &PopUpScale::duration)
        .field("startScale", &PopUpScale::startScale)
        .field("pulseAmount", &PopUpScale::pulseAmount)
        .field("pulsePeriod", &PopUpScale::pulsePeriod)
        .field("unscaledTime", &PopUpScale::unscaledTime);
}

void PopUpScale::Awake() { size_ = transform().localScale(); }

void PopUpScale::OnEnable() {
    elapsed_ = 0.0f;
    // Set at once, without waiting for the first Update to shrink the object.
    transform().SetLocalScale(size_ * ScaleAt(0.0f));
}

void PopUpScale::Update() {
    elapsed_ += EffectDeltaTime(unscaledTime);
    transform().SetLocalScale(size_ * ScaleAt(elapsed_));
}

void PopUpScale::OnDisable() { transform().SetLocalScale(size_); }

float PopUpScale::ScaleAt(float seconds) const {
    // A zero duration skips the pop and its division.
    if (duration > 0.0f && seconds < duration) {
        return startScale + (1.0f - startScale) * EaseOutBack(seconds / duration);
    }
    if (pulseAmount <= 0.0f || pulsePeriod <= 0.0f) return 1.0f;
    // Counting from the end of the pop starts the sine at 0, so the pulse begins at factor 1
    // without a jump.
    const float since = seconds - duration;
    return 1.0f + pulseAmount * std::sin(glm::two_pi<float>() * since / pulsePeriod);
}
