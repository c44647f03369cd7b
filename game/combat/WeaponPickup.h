#pragma once
// A weapon lying in the street: the fighter that takes it sends "OnPickup"; the receiver
// (an enemy or the player's fighter) is handed the weapon, and the item is gone either way.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/Weapon.h"

class WeaponPickup : public engine::Behaviour {
    ALLEY_COMPONENT(WeaponPickup, Behaviour)

public:
    Weapon weapon;
    std::string ANim_Trigger = "PickUpRock";
    std::string SFX;
    engine::Ref<engine::GameObject> pickupEffect;

    // The message "OnPickup" from the fighter taking this pickup.
    void OnPickup(engine::GameObject* receiver);
};
