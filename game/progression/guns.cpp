#include "game/progression/guns.h"

#include "engine/core/Schema.h"
#include "game/progression/SavedValues.h"
#include "game/progression/SelectionCards.h"

ALLEY_TYPE(guns)
void guns::Describe(engine::Schema<guns>& s) {
    s.field("this_weapon_no", &guns::this_weapon_no)
        .field("locked_obj", &guns::locked_obj)
        .field("unlocked_obj", &guns::unlocked_obj)
        .field("weapon_string", &guns::weapon_string);
}

void guns::Awake() {
    weapon_string = std::to_string(this_weapon_no);
    menu::DefaultOwnership(saved::WeaponUnlockedKey(this_weapon_no), this_weapon_no);
}

void guns::OnEnable() {
    menu::ShowOwnership(saved::WeaponUnlockedKey(this_weapon_no), locked_obj, unlocked_obj);
}
