/*
 * Registers the loading probe so start_loading can be called by name.
 */
#include "tests/game/match/LoadProbe.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(levelstart::LoadProbe)
void levelstart::LoadProbe::Describe(engine::Schema<LoadProbe>& s) { s.method("start_loading", &LoadProbe::start_loading); }
