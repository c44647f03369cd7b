/*
 * Moves its object's local position along three curves for a short time, then puts it back to
 * zero. Shake starts the coroutine, which writes one offset per frame in scaled time.
 */
#include "game/effects/CamShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Schema.h"
#include "engine/time/Time.h"

ALLEY_TYPE(CamShake)
void CamShake::Describe(engine::Schema<CamShake>& s) {
    s.field("camShakeX", &CamShake::camShakeX)
        .field("camShakeY", &CamShake::camShakeY)
        .field("camShakeZ", &CamShake::camShakeZ)
        .field("multiplier", &CamShake::multiplier, engine::NumberRange::AtLeast(0))
        .field("randomize", &CamShake::randomize)
        .field("time", &CamShake::time, engine::NumberRange::AtLeast(0))
        .method("Shake", &CamShake::Shake);
}

void CamShake::Shake(float intensity) {
    engine::StartCoroutine(*this, ShakeRoutine(intensity), "Shake");
}

engine::Routine CamShake::ShakeRoutine(float intensity) {
    const auto sign = [] { return engine::Random::IntInclusive(0, 1) == 0 ? -1.0f : 1.0f; };
    // Drawn once per shake, so an axis stays mirrored throughout instead of flipping each frame.
    const glm::vec3 signs(sign(), sign(), sign());
    const float scale = intensity * multiplier;
    float t = 0.0f;
    // A zero or negative length would never advance t.
    while (time > 0.0f && t < time) {
        glm::vec3 offset(camShakeX.Evaluate(t), camShakeY.Evaluate(t), camShakeZ.Evaluate(t));
        offset *= scale;
        if (randomize) offset *= signs;
        transform().SetLocalPosition(offset);
        // t runs up to time, not to 1. With time 0.5 it gains twice the frame time and stops at
        // 0.5, so the shake lasts about 0.25 seconds.
        t += engine::Time::deltaTime() / time;
        co_await engine::NextFrame{};
    }
    // The rest position is taken to be the local origin; any other local offset is lost.
    transform().SetLocalPosition(glm::vec3(0.0f));
}
