// PlayerCombat, weapon side: using the carried weapon, its wear and its break, putting a
// weapon into the hand, and taking an item lying in range.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Invoker.h"
#include "engine/time/Time.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitAnimator.h"
#include "game/effects/GlobalAudioPlayer.h"

using engine::GameObject;
using U = UNITSTATE;

namespace {
constexpr float kPickupReadyDelay = 0.3f;
constexpr float kPickupTakeDelay = 0.2f;
}  // namespace

void PlayerCombat::useCurrentWeapon() {
    Weapon* weapon = GetCurrentWeapon();
    if (!weapon) return;
    SetState(U::USEWEAPON);
    TurnToDir(currentDirection);
    SetVelocity(glm::vec3(0.0f));

    DamageObject& record = weapon->damageObject;
    lastAttackInput = "WeaponAttack";
    lastAttackTime = engine::Time::time();
    lastAttack = &record;
    record.inflictor = &gameObject();
    lastAttackDirection = currentDirection;
    ++attacksStarted_;

    if (UnitAnimator* a = animator.get(); a && !record.animTrigger.empty()) a->SetAnimatorTrigger(record.animTrigger);
    if (!weapon->useSound.empty()) GlobalAudioPlayer::PlaySFX(weapon->useSound);
    engine::Invoke(*this, "Ready", record.duration);

    const bool wearsByUse = weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE;
    if (wearsByUse) weapon->useWeapon();
    // A weapon worn by hits has its last one left: this use breaks it whether it lands or not
    // (one set with none left at all breaks after its first use as well).
    if ((wearsByUse && weapon->timesToUse == 0) || (!wearsByUse && weapon->timesToUse <= 1)) {
        destroyCurrentWeapon(record.duration);
    }
}

void PlayerCombat::equipWeapon(const Weapon& w) {
    if (w.timesToUse < 1) engine::Log::Info("PlayerCombat: weapon '" + w.weaponName + "' has no uses; it breaks after one");
    currentWeapon = w;
    currentWeapon->damageObject.inflictor = &gameObject();
    const GameObject* hand = w.playerHandPrefab.get();
    if (!hand) return;
    currentWeapon->playerHandPrefab = &gameObject().world().Instantiate(*hand, weaponBone.get());
}

void PlayerCombat::destroyCurrentWeapon(float delay) {
    engine::StartCoroutine(*this, DestroyWeaponRoutine(delay), "destroyCurrentWeapon");
}

engine::Routine PlayerCombat::DestroyWeaponRoutine(float delay) {
    co_await engine::WaitForSeconds{delay};
    Weapon* weapon = GetCurrentWeapon();
    if (!weapon) co_return;
    if (weapon->degenerateType == DEGENERATETYPE::DEGENERATEONUSE) GlobalAudioPlayer::PlaySFX(weapon->breakSound);
    weapon->BreakWeapon();
    if (GameObject* hand = weapon->playerHandPrefab.get()) engine::Destroy(hand);
    // The next striking frame must not read the record of a weapon that is gone.
    if (lastAttack == &weapon->damageObject) lastAttack = nullptr;
    currentWeapon.reset();
}

void PlayerCombat::ItemInRange(GameObject* item) { itemInRange = item; }

void PlayerCombat::ItemOutOfRange(GameObject* item) {
    if (item && itemInRange == item) itemInRange = nullptr;
}

void PlayerCombat::interactWithItem() {
    if (!itemInRange) return;
    if (UnitAnimator* a = animator.get()) a->SetAnimatorTrigger("Pickup");
    SetState(U::PICKUPITEM);
    SetVelocity(glm::vec3(0.0f));
    engine::Invoke(*this, "Ready", kPickupReadyDelay);
    engine::Invoke(*this, "pickupItem", kPickupTakeDelay);
}

void PlayerCombat::pickupItem() {
    if (GameObject* item = itemInRange.get()) item->SendMessage("OnPickup", engine::Ref<GameObject>(&gameObject()));
}
