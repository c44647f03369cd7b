#include "game/effects/TimeToLive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"

ALLEY_TYPE(TimeToLive)
void TimeToLive::Describe(engine::Schema<TimeToLive>& s) { s.field("LifeTime", &TimeToLive::LifeTime, engine::NumberRange::AtLeast(0)); }

void TimeToLive::Start() { engine::Destroy(&gameObject(), LifeTime); }
