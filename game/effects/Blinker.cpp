/*
 * Pulses the opacity of the graphics on its object along a cosine, restarting at the bright end
 * whenever it is enabled.
 */
#include "game/effects/Blinker.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Schema.h"
#include "engine/ui/Graphic.h"
#include "game/effects/EffectClock.h"

ALLEY_TYPE(Blinker)
void Blinker::Describe(engine::Schema<Blinker>& s) {
    s.field("period", &Blinker::period)
        .field("minAlpha", &Blinker::minAlpha)
        .field("maxAlpha", &Blinker::maxAlpha)
        .field("unscaledTime", &Blinker::unscaledTime);
}

void Blinker::OnEnable() {
    phase_ = 0.0f;
    Apply();
}

void Blinker::Update() {
    // Guards the division below; the opacity then stays where it was.
    if (period <= 0.0f) return;
    phase_ = std::fmod(phase_ + EffectDeltaTime(unscaledTime) / period, 1.0f);
    Apply();
}

void Blinker::Apply() const {
    // Phase 0 gives 1 and phase 0.5 gives 0. At phase 0.25 bright is 0.5, so alphas of 0.25 and 1
    // give 0.625.
    const float bright = 0.5f + 0.5f * std::cos(glm::two_pi<float>() * phase_);
    const float alpha = minAlpha + (maxAlpha - minAlpha) * bright;
    for (engine::Graphic* graphic : gameObject().GetComponents<engine::Graphic>()) graphic->color.a = alpha;
}
