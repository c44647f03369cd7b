#include "game/progression/ProgressionTypes.h"

#include "game/progression/game_data.h"

void RegisterProgressionTypes() {
    game_data::StaticType();
}
