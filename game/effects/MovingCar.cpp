/*
 * Advances x by speed times the frame time and wraps it into the stretch.
 */
#include "game/effects/MovingCar.h"

#include <cmath>

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

ALLEY_TYPE(MovingCar)
void MovingCar::Describe(engine::Schema<MovingCar>& s) {
    s.field("speed", &MovingCar::speed).field("minX", &MovingCar::minX).field("maxX", &MovingCar::maxX);
}

void MovingCar::Update() {
    glm::vec3 p = transform().position();
    p.x += speed * engine::Time::deltaTime();
    const float span = maxX - minX;
    // Wrapping keeps the overshoot, and the second fmod handles a negative remainder: from -60 to
    // 60, x = -61 gives -1, then 119, so 59.
    if (span > 0.0f && (p.x > maxX || p.x < minX)) p.x = minX + std::fmod(std::fmod(p.x - minX, span) + span, span);
    transform().SetPosition(p);
}
