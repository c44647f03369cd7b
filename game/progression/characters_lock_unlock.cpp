#include "game/progression/characters_lock_unlock.h"

#include "engine/core/Schema.h"
#include "game/progression/SavedValues.h"
#include "game/progression/SelectionCards.h"

ALLEY_TYPE(characters_lock_unlock)
void characters_lock_unlock::Describe(engine::Schema<characters_lock_unlock>& s) {
    s.field("this_character_no", &characters_lock_unlock::this_character_no)
        .field("locked_obj", &characters_lock_unlock::locked_obj)
        .field("unlocked_obj", &characters_lock_unlock::unlocked_obj)
        .field("character_string", &characters_lock_unlock::character_string);
}

void characters_lock_unlock::Awake() {
    character_string = std::to_string(this_character_no);
    menu::DefaultOwnership(saved::CharacterUnlockedKey(this_character_no), this_character_no);
}

void characters_lock_unlock::OnEnable() {
    menu::ShowOwnership(saved::CharacterUnlockedKey(this_character_no), locked_obj, unlocked_obj);
}
