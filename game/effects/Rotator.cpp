/*
 * Adds a small turn to the local rotation each frame, sized by the chosen effect clock.
 */
#include "game/effects/Rotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "game/effects/EffectClock.h"

ALLEY_TYPE(Rotator)
void Rotator::Describe(engine::Schema<Rotator>& s) {
    s.field("degreesPerSecond", &Rotator::degreesPerSecond).field("unscaledTime", &Rotator::unscaledTime);
}

void Rotator::Update() {
    const glm::vec3 step = glm::radians(degreesPerSecond * EffectDeltaTime(unscaledTime));
    // Multiplying on the right turns about the object's own axes; on the left it would use its
    // parent's.
    transform().SetLocalRotation(transform().localRotation() * glm::quat(step));
}
