/*
 * Keeps the fighter, weapon and unlocked-level numbers in PlayerPrefs, while mode and level are
 * plain fields of the shared instance. Setters write what they are given, so checking is left to
 * the reads: the getters without a count return the stored number as it is, and those with a count
 * go through InRange.
 */
#include "game/progression/game_data.h"

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/SavedValues.h"

using engine::PlayerPrefs;

namespace {
constexpr const char* kCharacterKey = "character_sel_1";
constexpr const char* kWeaponKey = "weapon_sel_1";
}  // namespace

ALLEY_TYPE(game_data)
void game_data::Describe(engine::Schema<game_data>& s) {
    s.field("ModeNo", &game_data::ModeNo, engine::NumberRange::AtLeast(0)).field("level_no", &game_data::level_no, engine::NumberRange::AtLeast(0));
}

GameMode game_data::CurrentMode() {
    const game_data* selection = Instance();
    return selection ? static_cast<GameMode>(selection->ModeNo) : GameMode::StreetFight;
}

int game_data::get_ist_character_no() {
    saved::DefaultInt(kCharacterKey, 1);
    return PlayerPrefs::GetInt(kCharacterKey);
}

void game_data::set_ist_character_no(int character_number) { PlayerPrefs::SetInt(kCharacterKey, character_number); }

int game_data::get_ist_weapon_no() {
    saved::DefaultInt(kWeaponKey, 1);
    return PlayerPrefs::GetInt(kWeaponKey);
}

void game_data::set_ist_weapon_no(int weapon_number) { PlayerPrefs::SetInt(kWeaponKey, weapon_number); }

int game_data::get_level_no(int PrMode) {
    const std::string key = saved::LevelsUnlockedKey(PrMode);
    saved::DefaultInt(key, 1);
    return PlayerPrefs::GetInt(key);
}

void game_data::set_level_no(int PrMode, int level) { PlayerPrefs::SetInt(saved::LevelsUnlockedKey(PrMode), level); }

int game_data::get_ist_character_no(int fighters) { return InRange(kCharacterKey, fighters, "fighter"); }

int game_data::get_ist_weapon_no(int weapons) { return InRange(kWeaponKey, weapons, "weapon"); }

int game_data::get_level_no(int PrMode, int levels) {
    // The extra 1 lets the count stand one past the last level: with 24 levels, 25 is accepted and
    // 26 falls back to 1.
    return InRange(saved::LevelsUnlockedKey(PrMode), saved::SaturatedSum(levels, 1), "unlocked level count");
}

int game_data::InRange(const std::string& key, int last, const char* what) {
    saved::DefaultInt(key, 1);
    const int stored = PlayerPrefs::GetInt(key);
    if (stored >= 1 && stored <= last) return stored;
    // A real number reads the same whatever fallback is given, so a stored 0 is logged as 0. If
    // the entry is not an integer, the fallback of -1 comes back, differs from the first read, and
    // the log says "no number".
    const std::string held = PlayerPrefs::GetInt(key, -1) == stored ? std::to_string(stored) : "no number";
    engine::Log::Warning("game_data: saved \"" + key + "\" holds " + held + ", no " + what + " of 1 to " +
                         std::to_string(last) + "; using 1");
    PlayerPrefs::SetInt(key, 1);
    return 1;
}
