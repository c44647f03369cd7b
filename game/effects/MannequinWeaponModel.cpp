/*
 * Writes its weapon into the mannequin when enabled and takes it out when disabled.
 */
#include "game/effects/MannequinWeaponModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/render/MannequinRenderer.h"

ALLEY_TYPE(MannequinWeaponModel)
void MannequinWeaponModel::Describe(engine::Schema<MannequinWeaponModel>& s) {
    s.field("mannequin", &MannequinWeaponModel::mannequin).field("weapon", &MannequinWeaponModel::weapon);
}

void MannequinWeaponModel::OnEnable() {
    // A copy put into a fighter's hand finds the fighter it was put on.
    if (!mannequin) mannequin = gameObject().GetComponentInParent<engine::MannequinRenderer>();
    // The field stays null here, so the next enable searches again and OnDisable does nothing.
    if (!mannequin) {
        engine::Log::Info("MannequinWeaponModel: no mannequin to hand the weapon on " + gameObject().name);
        return;
    }
    mannequin->weapon = weapon;
}

void MannequinWeaponModel::OnDisable() {
    // In a swap the new model may be enabled before the old one is disabled; the comparison keeps
    // the new weapon in place.
    if (mannequin && mannequin->weapon == weapon) mannequin->weapon = engine::MannequinWeapon::None;
}
