#pragma once
// The saved-value helpers every screen uses: the "write a default only when absent" rule,
// sums that cannot overflow, and the composed keys, formed with plain decimal numbers.
#include <string>
#include <string_view>

namespace saved {

// Writes value under key only when the key is absent; an existing value always wins.
void DefaultInt(std::string_view key, int value);
void DefaultFloat(std::string_view key, float value);
void DefaultString(std::string_view key, std::string_view value);

// a + b held to the int range: a balance at its limit stays there instead of wrapping.
int SaturatedSum(long long a, long long b);
// Adds amount to the int under key, held to the int range, and returns the new value.
int AddInt(std::string_view key, long long amount);

// "characters_unlocked_" + n
std::string CharacterUnlockedKey(int fighter);
// "weapons_unlocked_" + n
std::string WeaponUnlockedKey(int weapon);
// "weapon_" + n + "_" + stat (n is the fighter number for the "health" stat)
std::string UpgradeKey(int item, std::string_view stat);
// m + "levels_unlocked"
std::string LevelsUnlockedKey(int mode);

}  // namespace saved
