#include "game/opponents/SelfDestruct.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "game/combat/ProjectilePool.h"

ALLEY_TYPE(SelfDestruct)
void SelfDestruct::Describe(engine::Schema<SelfDestruct>& s) {
    s.field("selfdestruct_in", &SelfDestruct::selfdestruct_in, engine::NumberRange::AtLeast(0));
}

void SelfDestruct::Start() { Arm(); }

void SelfDestruct::Arm() {
    if (selfdestruct_in != 0.0f) timer_.Arm(gameObject(), selfdestruct_in, ProjectilePool::Owns(gameObject()));
}

void SelfDestruct::LateUpdate() {
    if (timer_.Due(gameObject())) ProjectilePool::Return(gameObject());
}
