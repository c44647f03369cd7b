/*
 * Builds the badge's ownership key with the same helper that buy_character uses, so the badge
 * looks at the entry a purchase writes.
 */
#include "game/progression/characters_lock_unlock.h"

#include "engine/core/Schema.h"
#include "game/progression/SavedValues.h"

ALLEY_TYPE(characters_lock_unlock)
void characters_lock_unlock::Describe(engine::Schema<characters_lock_unlock>& s) {
    s.field("this_character_no", &characters_lock_unlock::this_character_no)
        .field("character_string", &characters_lock_unlock::character_string);
}

std::string characters_lock_unlock::OwnershipKey() const { return saved::CharacterUnlockedKey(this_character_no); }
