/*
 * Places the rig in each LateUpdate. The x and y are fixed offsets from the centre, while z eases
 * towards the average of the tagged fighters, who are looked up afresh each time. Only z depends
 * on where the rig was the frame before.
 */
#include "game/effects/RingCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/time/Time.h"

ALLEY_TYPE(RingCamera)
void RingCamera::Describe(engine::Schema<RingCamera>& s) {
    s.field("ringCentre", &RingCamera::ringCentre)
        .field("distance", &RingCamera::distance, engine::NumberRange::AtLeast(0))
        .field("height", &RingCamera::height)
        .field("tilt", &RingCamera::tilt)
        .field("followRange", &RingCamera::followRange, engine::NumberRange::AtLeast(0))
        .field("damp", &RingCamera::damp, engine::NumberRange::AtLeast(0));
}

// Kept from before LateUpdate first moves the rig; using the live position as centre would add
// distance and height again every frame.
void RingCamera::Start() { startCentre_ = transform().position(); }

float RingCamera::WantedZ(const glm::vec3& centre) const {
    float sum = 0.0f;
    int count = 0;
    for (const char* tag : {"Player", "Enemy"}) {
        for (const engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tag)) {
            sum += g->transform().position().z;
            ++count;
        }
    }
    const float middle = count > 0 ? sum / static_cast<float>(count) : centre.z;
    // With the centre at 0 and a range of 2.5, fighters at 2 and 6 average 4 and are held to 2.5.
    return std::clamp(middle, centre.z - followRange, centre.z + followRange);
}

void RingCamera::LateUpdate() {
    const glm::vec3 centre = ringCentre ? ringCentre->position() : startCentre_;
    const float wanted = WantedZ(centre);
    const float z = snapped_ ? transform().position().z : wanted;
    // The cap of 1 stops a long frame from overshooting: damp 3 at 0.02 s covers 6% of the gap.
    const float t = std::clamp(damp * engine::Time::deltaTime(), 0.0f, 1.0f);
    snapped_ = true;
    transform().SetPosition({centre.x + distance, centre.y + height, z + (wanted - z) * t});
    const float down = glm::radians(tilt);
    transform().LookAlong({-std::cos(down), -std::sin(down), 0.0f});
}
