/*
 * Copies the mode and level into the selection record independently, so giving only a level leaves
 * the recorded mode alone.
 */
#include "game/app/LevelSelection.h"

#include "game/app/Options.h"
#include "game/progression/game_data.h"

void ApplyLevelSelection(const Options& o) {
    if (o.mode <= 0 && o.level <= 0) return;
    game_data* selection = game_data::Instance();
    if (o.mode > 0) selection->ModeNo = o.mode;
    if (o.level > 0) selection->level_no = o.level;
}
