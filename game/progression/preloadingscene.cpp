#include "game/progression/preloadingscene.h"

#include "engine/core/Schema.h"

ALLEY_TYPE(preloadingscene)
void preloadingscene::Describe(engine::Schema<preloadingscene>&) {}
