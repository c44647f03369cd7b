/*
 * Adds the missing balance at Awake and registers no schema members.
 */
#include "game/progression/store.h"

#include "engine/core/Schema.h"
#include "game/progression/SavedValues.h"

ALLEY_TYPE(store)

void store::Describe(engine::Schema<store>&) {}

void store::Awake() { saved::DefaultInt("total_coins", 0); }
