/*
 * Wraps the player preferences with defaults that leave existing values alone, sums held to the
 * int range, and the spelling of composed keys. Values already saved are found only by these exact
 * spellings.
 */
#include "game/progression/SavedValues.h"

#include <algorithm>
#include <climits>

#include "engine/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace saved {

void DefaultInt(std::string_view key, int value) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, value);
}

void DefaultFloat(std::string_view key, float value) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetFloat(key, value);
}

void DefaultString(std::string_view key, std::string_view value) {
    if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetString(key, value);
}

// Added as long long and clamped before the cast: INT_MAX plus 1 gives INT_MAX and not a negative
// number.
int SaturatedSum(long long a, long long b) {
    return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

int AddInt(std::string_view key, long long amount) {
    const int sum = SaturatedSum(PlayerPrefs::GetInt(key), amount);
    PlayerPrefs::SetInt(key, sum);
    return sum;
}

std::string CharacterUnlockedKey(int fighter) { return "characters_unlocked_" + std::to_string(fighter); }
std::string WeaponUnlockedKey(int weapon) { return "weapons_unlocked_" + std::to_string(weapon); }
std::string UpgradeKey(int item, std::string_view stat) {
    return "weapon_" + std::to_string(item) + "_" + std::string(stat);
}
// The number leads here, unlike in the other keys: mode 2 gives "2levels_unlocked".
std::string LevelsUnlockedKey(int mode) { return std::to_string(mode) + "levels_unlocked"; }

}  // namespace saved
