/*
 * Start arms the timer, and LateUpdate returns a pooled object once it falls due.
 */
#include "game/effects/TimeToLive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "game/effects/EffectPool.h"

ALLEY_TYPE(TimeToLive)
void TimeToLive::Describe(engine::Schema<TimeToLive>& s) { s.field("LifeTime", &TimeToLive::LifeTime, engine::NumberRange::AtLeast(0)); }

void TimeToLive::Start() { Arm(); }

// Ownership is asked at each arming; an object outside the pool is scheduled for destruction here.
void TimeToLive::Arm() { timer_.Arm(gameObject(), LifeTime, EffectPool::Owns(gameObject())); }

void TimeToLive::LateUpdate() {
    if (timer_.Due(gameObject())) EffectPool::Return(gameObject());
}
