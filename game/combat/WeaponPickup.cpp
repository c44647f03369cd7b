/*
 * Hands a lying weapon to whoever takes it, then removes the item. Effect and sound come first and
 * do not depend on the receiver, and the item is destroyed whether or not anyone was equipped.
 */
#include "game/combat/WeaponPickup.h"

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "game/combat/ICombatEnemy.h"
#include "game/combat/ItemManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/effects/GlobalAudioPlayer.h"

ALLEY_TYPE(WeaponPickup)
void WeaponPickup::Describe(engine::Schema<WeaponPickup>& s) {
    s.field("weapon", &WeaponPickup::weapon)
        .field("ANim_Trigger", &WeaponPickup::ANim_Trigger)
        .field("SFX", &WeaponPickup::SFX)
        .field("pickupEffect", &WeaponPickup::pickupEffect)
        .method("OnPickup", &WeaponPickup::OnPickup);
}

void WeaponPickup::OnPickup(engine::GameObject* receiver) {
    if (const engine::GameObject* effect = pickupEffect.get()) {
        engine::Instantiate(*effect, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    GlobalAudioPlayer::PlaySFX(SFX);
    // A weapon counts as unset only when it has neither a hand model nor a name; one of the two is
    // enough to hand it over.
    if (!weapon.playerHandPrefab && weapon.weaponName.empty()) {
        engine::Log::Info("WeaponPickup: no weapon set on " + gameObject().name);
    } else if (ICombatEnemy* enemy = receiver ? receiver->GetComponent<ICombatEnemy>() : nullptr) {
        // The enemy interface is tried first, so a receiver with both components is equipped as an
        // enemy.
        enemy->EquipWeapon(weapon);
    } else if (PlayerCombat* player = receiver ? receiver->GetComponent<PlayerCombat>() : nullptr) {
        player->equipWeapon(weapon);
    }
    // The whole item goes: the body it lies on and its range volume with it.
    ItemManager* root = gameObject().GetComponentInParent<ItemManager>();
    // Without an ItemManager above it, just the pickup's own object is destroyed.
    engine::Destroy(root ? &root->gameObject() : &gameObject());
}
