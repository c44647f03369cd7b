/*
 * Registers the HUD base type, which describes no fields of its own.
 */
#include "game/progression/StoreHud.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(StoreHud)
void StoreHud::Describe(engine::Schema<StoreHud>&) {}
