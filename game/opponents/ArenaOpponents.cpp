/*
 * Registers both opponent lists by name, so level entries can be filled from data.
 */
#include "game/opponents/ArenaOpponents.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(ArenaOpponents)

void ArenaOpponents::Describe(engine::Schema<ArenaOpponents>& s) { s.field("Kinds", &ArenaOpponents::Kinds).field("Bosses", &ArenaOpponents::Bosses); }
