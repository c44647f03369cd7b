/*
 * Hands the removal to the engine as one delayed request in Start, so changing selfdestruct_in
 * afterwards has no effect.
 */
#include "game/opponents/SelfDestruct.h"

#include "engine/core/GameObject.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"

ALLEY_TYPE(SelfDestruct)
void SelfDestruct::Describe(engine::Schema<SelfDestruct>& s) {
    s.field("selfdestruct_in", &SelfDestruct::selfdestruct_in, engine::NumberRange::AtLeast(0));
}

void SelfDestruct::Start() {
    if (selfdestruct_in != 0.0f) engine::Destroy(&gameObject(), selfdestruct_in);
}
