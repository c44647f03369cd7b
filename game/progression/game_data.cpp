#include "game/progression/game_data.h"

#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/SavedValues.h"

using engine::PlayerPrefs;

ALLEY_TYPE(game_data)
void game_data::Describe(engine::Schema<game_data>& s) {
    s.field("ModeNo", &game_data::ModeNo, engine::NumberRange::AtLeast(0)).field("level_no", &game_data::level_no, engine::NumberRange::AtLeast(0));
}

GameMode game_data::CurrentMode() {
    const game_data* selection = Instance();
    return selection ? static_cast<GameMode>(selection->ModeNo) : GameMode::StreetFight;
}

int game_data::get_ist_character_no() {
    saved::DefaultInt("character_sel_1", 1);
    return PlayerPrefs::GetInt("character_sel_1");
}

void game_data::set_ist_character_no(int character_number) { PlayerPrefs::SetInt("character_sel_1", character_number); }

int game_data::get_ist_weapon_no() {
    saved::DefaultInt("weapon_sel_1", 1);
    return PlayerPrefs::GetInt("weapon_sel_1");
}

void game_data::set_ist_weapon_no(int weapon_number) { PlayerPrefs::SetInt("weapon_sel_1", weapon_number); }

int game_data::get_level_no(int PrMode) {
    const std::string key = saved::LevelsUnlockedKey(PrMode);
    saved::DefaultInt(key, 1);
    return PlayerPrefs::GetInt(key);
}

void game_data::set_level_no(int PrMode, int level) { PlayerPrefs::SetInt(saved::LevelsUnlockedKey(PrMode), level); }
