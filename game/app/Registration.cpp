#include "game/app/Registration.h"

#include "game/combat/GameSettings.h"
#include "game/match/InputManager.h"
#include "game/progression/game_data.h"

void RegisterAllTypes() {
    game_data::StaticType();
    GameSettings::StaticType();
    InputManager::StaticType();
}
