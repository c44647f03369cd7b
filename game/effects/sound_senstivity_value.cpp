/*
 * Gives the shared slider code a reference to the static sound volume, so it can write there.
 */
#include "game/effects/sound_senstivity_value.h"

#include "engine/core/Schema.h"
#include "game/effects/GameManager1.h"

ALLEY_TYPE(sound_senstivity_value)
void sound_senstivity_value::Describe(engine::Schema<sound_senstivity_value>&) {}

float& sound_senstivity_value::Volume() const { return GameManager1::sound_volume; }
