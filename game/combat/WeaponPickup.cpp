#include "game/combat/WeaponPickup.h"

#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "game/combat/ICombatEnemy.h"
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
    if (ICombatEnemy* enemy = receiver ? receiver->GetComponent<ICombatEnemy>() : nullptr) enemy->EquipWeapon(weapon);
    engine::Destroy(&gameObject());
}
