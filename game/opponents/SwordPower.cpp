/*
 * Keeps the player's sword in step with the count-down on the same object. Each frame Update works
 * out whether the power should be running, then calls Arm or Disarm only when that differs from
 * Armed. Arm remembers the sword and the fighter it changed, so Disarm undoes the change on those
 * same objects even if the player can no longer be found.
 */
#include "game/opponents/SwordPower.h"

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/render/MannequinRenderer.h"
#include "game/combat/PlayerCombat.h"
#include "game/effects/MannequinWeaponModel.h"
#include "game/opponents/PowerCountDown.h"

using engine::GameObject;

ALLEY_TYPE(SwordPower)
void SwordPower::Describe(engine::Schema<SwordPower>&) {}

void SwordPower::Update() {
    const PowerCountDown* countDown = GetComponent<PowerCountDown>();
    GameObject* player = GameObject::FindWithTag("Player");
    PlayerCombat* fighter = player ? player->GetComponent<PlayerCombat>() : nullptr;
    GameObject* sword = fighter ? fighter->SwordInHand.get() : nullptr;
    // The fighter's death ends the power even while the count-down still runs.
    const bool running = countDown && countDown->do_it && sword && !fighter->isDead;
    if (running && !Armed()) Arm(*fighter);
    if (!running && Armed()) Disarm();
    // Past this point the power is running, since Disarm has cleared sword_ otherwise; that is why
    // sword can be used below without a null check.
    if (!Armed()) return;
    // Clips show the selected weapon's hand model again (after a grab, say); the sword
    // stays in the fist while the power lasts.
    const auto* model = sword->GetComponent<MannequinWeaponModel>();
    if (model && model->mannequin) model->mannequin->weapon = model->weapon;
}

void SwordPower::Arm(PlayerCombat& fighter) {
    GameObject& sword = *fighter.SwordInHand;
    // Must be read before the sword is shown, or it would be true every time and Disarm would
    // leave the sword in the hand.
    carriedBefore_ = sword.activeSelf();
    sword.SetActive(true);
    fighter.swingSword = true;
    fighter_ = &fighter;
    sword_ = &sword;
}

void SwordPower::Disarm() {
    GameObject* sword = sword_.get();
    sword_ = nullptr;
    if (PlayerCombat* fighter = fighter_.get()) fighter->swingSword = false;
    fighter_ = nullptr;
    if (!sword || carriedBefore_) return;
    sword->SetActive(false);
    // Putting the sword away empties the fist; a weapon the fighter had in it comes back.
    if (engine::Transform* hand = sword->transform().parent()) {
        for (engine::Transform* child : hand->children()) {
            GameObject& model = child->gameObject();
            // The sword was switched off just above, so this test skips it along with the other
            // hidden models.
            if (!model.activeSelf() || !model.GetComponent<MannequinWeaponModel>()) continue;
            // The model is already active, so it is switched off first to make switching it on a
            // real change.
            model.SetActive(false);
            model.SetActive(true);
        }
    }
}

void SwordPower::OnDisable() {
    // Update no longer runs on a disabled component, so the sword has to be put away here.
    if (Armed()) Disarm();
}
