/*
 * Eases a camera toward its goal in FixedUpdate, so the pace follows physics steps and not the
 * frame rate.
 */
#include "game/match/CameraFollowCut.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(CameraFollowCut)
void CameraFollowCut::Describe(engine::Schema<CameraFollowCut>& s) {
    s.field("target", &CameraFollowCut::target)
        .field("smoothSpeed", &CameraFollowCut::smoothSpeed, engine::NumberRange::AtLeast(0))
        .field("offset", &CameraFollowCut::offset);
}

void CameraFollowCut::FixedUpdate() {
    if (!target) return;
    const glm::vec3 goal = target->position() + offset;
    // At 0.125 a gap of 8 units shrinks to 7, then 6.125. The clamp keeps a larger smoothSpeed
    // from carrying the camera past the goal.
    transform().SetPosition(glm::mix(transform().position(), goal, glm::clamp(smoothSpeed, 0.0f, 1.0f)));
    transform().LookAt(target->position());
}
