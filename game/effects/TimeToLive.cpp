#include "game/effects/TimeToLive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "game/effects/EffectPool.h"

ALLEY_TYPE(TimeToLive)
void TimeToLive::Describe(engine::Schema<TimeToLive>& s) { s.field("LifeTime", &TimeToLive::LifeTime, engine::NumberRange::AtLeast(0)); }

void TimeToLive::Start() { Arm(); }

void TimeToLive::Arm() {
    if (!EffectPool::Owns(gameObject())) {
        engine::Destroy(&gameObject(), LifeTime);
        return;
    }
    due_ = gameObject().world().time().time + LifeTime;
}

void TimeToLive::LateUpdate() {
    // Checked in the frame the removal falls due, as the deferred destruction is.
    if (due_ < 0.0 || gameObject().world().time().time < due_) return;
    due_ = -1.0;
    EffectPool::Return(gameObject());
}
