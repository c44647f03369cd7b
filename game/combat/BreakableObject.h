#pragma once
// A prop the fighters' blows can hit: a crate or a bin that sounds, leaves debris turned
// away from the blow, may drop an item that pops up into the air, and may break at once.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/DamageObject.h"
#include "game/combat/IDamagable.h"

class BreakableObject : public engine::Behaviour, public IDamagable<DamageObject> {
    ALLEY_COMPONENT(BreakableObject, Behaviour)

public:
    std::string hitSFX;
    engine::Ref<engine::GameObject> destroyedGO;
    bool orientToImpactDir = false;
    engine::Ref<engine::GameObject> spawnItem;
    float spawnChance = 100.0f;  // percent
    bool destroyOnHit = false;

    // Moves the prop to "DestroyableObject", where the player's hit checks look.
    void Start() override;

    void Hit(DamageObject& d) override;
};
