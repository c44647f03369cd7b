/*
 * Wobbles the camera's pitch and yaw with two sines that fade out in real time. Enabling saves the
 * current rotation as rest, each late update turns away from it, and disabling restores it, also
 * when a shake is cut short.
 */
#include "game/effects/CameraShakeEffect.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

ALLEY_TYPE(CameraShakeEffect)
void CameraShakeEffect::Describe(engine::Schema<CameraShakeEffect>& s) {
    s.field("duration", &CameraShakeEffect::duration, engine::NumberRange::AtLeast(0))
        .field("amplitude", &CameraShakeEffect::amplitude, engine::NumberRange::AtLeast(0))
        .field("frequency", &CameraShakeEffect::frequency, engine::NumberRange::AtLeast(0));
}

void CameraShakeEffect::OnEnable() {
    rest_ = transform().localRotation();
    constexpr float kTurn = 6.2831853f;
    // Random starting phases make each shake take a different path.
    phase_ = {engine::Random::FloatInclusive(0.0f, kTurn), engine::Random::FloatInclusive(0.0f, kTurn)};
    elapsed_ = 0.0f;
}

void CameraShakeEffect::LateUpdate() {
    // Real time: a knock-down often lands inside a hit's slow motion.
    elapsed_ += engine::Time::unscaledDeltaTime();
    // Checked before the division below, so a duration of 0 ends at once.
    if (elapsed_ >= duration) {
        SetEnabled(false);
        return;
    }
    const float fade = 1.0f - elapsed_ / duration;
    const float w = 6.2831853f * frequency * elapsed_;
    // The factor 1.3 keeps yaw out of step with pitch, so the aim does not swing along one line.
    const glm::vec3 wobble(std::sin(w + phase_.x), std::sin(1.3f * w + phase_.y), 0.0f);
    // Halfway through, an amplitude of 1.5 is down to 0.75 degrees.
    transform().SetLocalRotation(rest_ * engine::QuatFromEuler(wobble * (amplitude * fade)));
}

void CameraShakeEffect::OnDisable() { transform().SetLocalRotation(rest_); }
