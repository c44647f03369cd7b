/*
 * Registers the abstract start-up type with an empty field description.
 */
#include "game/opponents/LevelStarter.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(LevelStarter)
void LevelStarter::Describe(engine::Schema<LevelStarter>&) {}
