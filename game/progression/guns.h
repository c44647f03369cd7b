#pragma once
// The lock badge on a weapon card ("weapons_unlocked_" + number); weapon 1 is owned from
// the first run.
#include <string>

#include "game/progression/LockBadge.h"

class guns : public LockBadge {
    ALLEY_COMPONENT(guns, LockBadge)

public:
    int this_weapon_no = 1;
    std::string weapon_string;  // the number as text, formed when the badge wakes

protected:
    int Item() const override { return this_weapon_no; }
    std::string OwnershipKey() const override;
    void FormNumberText() override { weapon_string = std::to_string(this_weapon_no); }
};
