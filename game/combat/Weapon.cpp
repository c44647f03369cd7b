/*
 * Wears a weapon down and leaves its debris. useWeapon takes one use off and stops at 0,
 * onHitSomething calls it for weapons that wear by landed blows, and BreakWeapon spawns the
 * end-state object.
 */
#include "game/combat/Weapon.h"

#include <algorithm>

#include "engine/core/Schema.h"
#include "engine/core/World.h"

ALLEY_TYPE(Weapon)
void Weapon::Describe(engine::Schema<Weapon>& s) {
    s.field("weaponName", &Weapon::weaponName)
        .field("playerHandPrefab", &Weapon::playerHandPrefab)
        .field("WeaponEndState", &Weapon::WeaponEndState)
        .field("timesToUse", &Weapon::timesToUse, engine::NumberRange::AtLeast(0))
        .field("degenerateType", &Weapon::degenerateType)
        .field("damageObject", &Weapon::damageObject)
        .field("useSound", &Weapon::useSound)
        .field("breakSound", &Weapon::breakSound);
}

void Weapon::useWeapon() { timesToUse = std::clamp(timesToUse - 1, 0, 1000); }

// With 3 uses and wear on hit, the second blow leaves 1 and puts breakSound into the blow's data
// for the last one.
void Weapon::onHitSomething() {
    if (degenerateType == DEGENERATETYPE::DEGENERATEONHIT) useWeapon();
    if (timesToUse == 1) damageObject.hitSFX = breakSound;
}

// The hand model must still exist here, since it gives the position; without it or the debris
// nothing is spawned.
void Weapon::BreakWeapon() {
    const engine::GameObject* debris = WeaponEndState.get();
    const engine::GameObject* hand = playerHandPrefab.get();
    if (!debris || !hand) return;
    engine::Instantiate(*debris, hand->transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
