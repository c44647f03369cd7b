#pragma once
// The lock badge on a fighter card: the locked look until the fighter is bought, then the
// unlocked one. Fighter 1 is owned from the first run.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class characters_lock_unlock : public engine::Behaviour {
    ALLEY_COMPONENT(characters_lock_unlock, Behaviour)

public:
    int this_character_no = 1;
    engine::Ref<engine::GameObject> locked_obj;
    engine::Ref<engine::GameObject> unlocked_obj;
    std::string character_string;  // the number as text, formed when the badge wakes

    // Writes the fighter's ownership default when it has none.
    void Awake() override;
    // Shows the badge for the stored ownership (a card re-shown after a purchase refreshes it).
    void OnEnable() override;
};
