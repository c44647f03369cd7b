#pragma once
// A trigger volume where a new wave begins: when the player walks in, the wave system
// sends the wave's opening group, the hand pointer goes away and the trigger removes itself.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

class EnemyWaveSystem;
class EnemyWave_System;

class AreaColliderTrigger : public engine::Behaviour {
    ALLEY_COMPONENT(AreaColliderTrigger, Behaviour)

public:
    // The older wave component; kept for scenes that still set it.
    engine::Ref<::EnemyWaveSystem> EnemyWaveSystem;
    engine::Ref<engine::BoxCollider> Next_Colliser;
    engine::Ref<EnemyWave_System> Wave_System;

    // Finds the wave system on the object tagged "wavesystem".
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void FindWaveSystem();
};
