#pragma once
// What the sword power does while its count-down runs: the player's fighter holds a sword
// (its sword hand model) and its punches and kicks become sword swings. When the count-down
// ends the sword goes away again, unless the fighter carried one before.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PlayerCombat;

class SwordPower : public engine::Behaviour {
    ALLEY_COMPONENT(SwordPower, Behaviour)

public:
    void Update() override;
    void OnDisable() override;

    // Whether the power has put the sword into the player's hand.
    bool Armed() const { return sword_.get() != nullptr; }

private:
    void Arm(PlayerCombat& fighter);
    void Disarm();

    engine::Ref<engine::GameObject> sword_;  // the hand model shown by the power
    engine::Ref<PlayerCombat> fighter_;
    bool carriedBefore_ = false;
};
