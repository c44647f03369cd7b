/*
 * Registers the sword count-down as a component type; PowerCountDown does the counting.
 */
#include "game/opponents/TimeControllerSwordAttack.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(TimeControllerSwordAttack)
void TimeControllerSwordAttack::Describe(engine::Schema<TimeControllerSwordAttack>&) {}
