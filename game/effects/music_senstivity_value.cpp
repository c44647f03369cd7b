/*
 * Gives the shared slider code a reference to the static music volume, so it can write there.
 */
#include "game/effects/music_senstivity_value.h"

#include "engine/core/Schema.h"
#include "game/effects/GameManager1.h"

ALLEY_TYPE(music_senstivity_value)
void music_senstivity_value::Describe(engine::Schema<music_senstivity_value>&) {}

float& music_senstivity_value::Volume() const { return GameManager1::music_volume; }
