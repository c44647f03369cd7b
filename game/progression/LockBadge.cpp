/*
 * Stores a default ownership for a card's item on waking and picks one of two looks on showing,
 * with the item number and key supplied by subclasses.
 */
#include "game/progression/LockBadge.h"

#include "engine/core/Schema.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/SavedValues.h"

ALLEY_TYPE(LockBadge)
void LockBadge::Describe(engine::Schema<LockBadge>& s) {
    s.field("locked_obj", &LockBadge::locked_obj).field("unlocked_obj", &LockBadge::unlocked_obj);
}

void LockBadge::Awake() {
    FormNumberText();
    saved::DefaultInt(OwnershipKey(), Item() == 1 ? 1 : 0);
}

void LockBadge::OnEnable() {
    // Any value other than zero counts as owned.
    const bool owned = engine::PlayerPrefs::GetInt(OwnershipKey()) != 0;
    if (locked_obj) locked_obj->SetActive(!owned);
    if (unlocked_obj) unlocked_obj->SetActive(owned);
}
