#pragma once
// The lock badge on a fighter card ("characters_unlocked_" + number); fighter 1 is owned
// from the first run.
#include <string>

#include "game/progression/LockBadge.h"

class characters_lock_unlock : public LockBadge {
    ALLEY_COMPONENT(characters_lock_unlock, LockBadge)

public:
    int this_character_no = 1;
    std::string character_string;  // the number as text, formed when the badge wakes

protected:
    int Item() const override { return this_character_no; }
    std::string OwnershipKey() const override;
    void FormNumberText() override { character_string = std::to_string(this_character_no); }
};
