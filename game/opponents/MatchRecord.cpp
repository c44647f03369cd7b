/*
 * Registers the record type; its class-wide counters are not described.
 */
#include "game/opponents/MatchRecord.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(MatchRecord)
void MatchRecord::Describe(engine::Schema<MatchRecord>&) {}
