#include "game/app/Registration.h"

#include "game/progression/game_data.h"

void RegisterAllTypes() {
    game_data::StaticType();
}
