#pragma once
// A carried weapon: its own blow, the model put into the hand and how many uses are left
// before it breaks. Copied out of a pickup when a fighter takes it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/DamageObject.h"
#include "game/combat/UnitEnums.h"

struct Weapon {
    ALLEY_RECORD(Weapon)

    // "Knife", "Rock" or "Gun": picks the projectile when the weapon is thrown or fired.
    std::string weaponName;
    // The model for the hand; once equipped, the copy that sits in the hand.
    engine::Ref<engine::GameObject> playerHandPrefab;
    // Debris left where the hand model was when the weapon breaks.
    engine::Ref<engine::GameObject> WeaponEndState;
    int timesToUse = 1;
    DEGENERATETYPE degenerateType = DEGENERATETYPE::DEGENERATEONUSE;
    DamageObject damageObject;
    std::string useSound;
    std::string breakSound;

    // One use less, never below 0.
    void useWeapon();
    // Wear from a landed blow; the last remaining hit sounds like breaking.
    void onHitSomething();
    // Leaves the debris where the hand model is.
    void BreakWeapon();
};
