/*
 * Registers the component type, which adds no fields to PowerButton's.
 */
#include "game/match/Allow_Power_Punch.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(Allow_Power_Punch)

void Allow_Power_Punch::Describe(engine::Schema<Allow_Power_Punch>&) {}
