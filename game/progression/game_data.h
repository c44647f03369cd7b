#pragma once
// The selection record of the current run: game mode and level (kept only in memory,
// surviving scene loads) and the stored fighter, weapon and level-unlock choices.
#include "engine/core/Behaviour.h"
#include "game/progression/GameMode.h"
#include "game/progression/Singleton.h"

class game_data : public engine::Behaviour, public Singleton<game_data> {
    ALLEY_COMPONENT(game_data, Behaviour)

public:
    int ModeNo = 1;
    int level_no = 1;

    // The current run's mode; the street fight when no record exists.
    static GameMode CurrentMode();
    static bool InMode(GameMode mode) { return CurrentMode() == mode; }

    int get_ist_character_no();
    void set_ist_character_no(int character_number);
    int get_ist_weapon_no();
    void set_ist_weapon_no(int weapon_number);
    int get_level_no(int PrMode);
    void set_level_no(int PrMode, int level_no);
};
