#pragma once
// A weapon's hand model for a mannequin fighter: while this object is active the fighter's
// mannequin holds the weapon in its right fist (drawn with the hand as it is posed). Left
// unset, the mannequin is the nearest one above it (a model copied into a fighter's hand).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MannequinModel.h"

namespace engine {
class MannequinRenderer;
}

class MannequinWeaponModel : public engine::Behaviour {
    ALLEY_COMPONENT(MannequinWeaponModel, Behaviour)

public:
    engine::Ref<engine::MannequinRenderer> mannequin;
    engine::MannequinWeapon weapon = engine::MannequinWeapon::None;

    void OnEnable() override;
    // Empties the fist unless another model has put its weapon there since.
    void OnDisable() override;
};
