#pragma once
// The lock badge on a weapon card: the locked look until the weapon is bought, then the
// unlocked one. Weapon 1 is owned from the first run.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class guns : public engine::Behaviour {
    ALLEY_COMPONENT(guns, Behaviour)

public:
    int this_weapon_no = 1;
    engine::Ref<engine::GameObject> locked_obj;
    engine::Ref<engine::GameObject> unlocked_obj;
    std::string weapon_string;  // the number as text, formed when the badge wakes

    // Writes the weapon's ownership default when it has none.
    void Awake() override;
    // Shows the badge for the stored ownership (a card re-shown after a purchase refreshes it).
    void OnEnable() override;
};
