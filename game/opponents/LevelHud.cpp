/*
 * Registers the abstract HUD type, which describes no fields itself.
 */
#include "game/opponents/LevelHud.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(LevelHud)
void LevelHud::Describe(engine::Schema<LevelHud>&) {}
