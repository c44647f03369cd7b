#include "game/opponents/SelfDestruct.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "game/combat/ProjectilePool.h"

ALLEY_TYPE(SelfDestruct)
void SelfDestruct::Describe(engine::Schema<SelfDestruct>& s) {
    s.field("selfdestruct_in", &SelfDestruct::selfdestruct_in, engine::NumberRange::AtLeast(0));
}

void SelfDestruct::Start() { Arm(); }

void SelfDestruct::Arm() {
    if (selfdestruct_in == 0.0f) return;
    if (!ProjectilePool::Owns(gameObject())) {
        engine::Destroy(&gameObject(), selfdestruct_in);
        return;
    }
    due_ = gameObject().world().time().time + selfdestruct_in;
}

void SelfDestruct::LateUpdate() {
    // Checked in the frame the removal falls due, as the deferred destruction is.
    if (due_ < 0.0 || gameObject().world().time().time < due_) return;
    due_ = -1.0;
    ProjectilePool::Return(gameObject());
}
