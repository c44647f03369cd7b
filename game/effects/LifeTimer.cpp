#include "game/effects/LifeTimer.h"

#include "engine/core/World.h"

void LifeTimer::Arm(engine::GameObject& object, float seconds, bool pooled) {
    if (!pooled) {
        engine::Destroy(&object, seconds);
        return;
    }
    due_ = object.world().time().time + seconds;
}

bool LifeTimer::Due(const engine::GameObject& object) {
    // Checked in the frame the end falls due, as the deferred destruction is.
    if (due_ < 0.0 || object.world().time().time < due_) return false;
    due_ = -1.0;
    return true;
}
