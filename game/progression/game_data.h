#pragma once
// The selection record of the current run: game mode and level (kept only in memory,
// surviving scene loads) and the stored fighter, weapon and level-unlock choices.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/progression/GameMode.h"
#include "game/progression/Singleton.h"

class game_data : public engine::Behaviour, public Singleton<game_data> {
    ALLEY_COMPONENT(game_data, Behaviour)

public:
    // Levels on the level selection strip; a mode's unlocked count runs to one past them.
    static constexpr int kLevels = 24;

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

    // The same reads for the screens that use the number: a stored fighter or weapon
    // outside 1..count, or an unlocked count outside 1..levels + 1 (another type, 0, -1,
    // one from a bigger game), would leave a level without its fighter; it reads as 1,
    // is saved as 1, and one log line tells it.
    int get_ist_character_no(int fighters);
    int get_ist_weapon_no(int weapons);
    int get_level_no(int PrMode, int levels);

private:
    static int InRange(const std::string& key, int last, const char* what);
};
