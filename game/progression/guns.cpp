/*
 * Builds the badge's ownership key with the helper buy_weapon uses, so both work on the same
 * entry.
 */
#include "game/progression/guns.h"

#include "engine/core/Schema.h"
#include "game/progression/SavedValues.h"

ALLEY_TYPE(guns)
void guns::Describe(engine::Schema<guns>& s) {
    s.field("this_weapon_no", &guns::this_weapon_no).field("weapon_string", &guns::weapon_string);
}

std::string guns::OwnershipKey() const { return saved::WeaponUnlockedKey(this_weapon_no); }
