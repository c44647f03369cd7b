#pragma once
// A trigger volume where a new wave begins: when the player walks in, the wave system
// sends the wave's opening group, the hand pointer goes away and the trigger removes itself.
// A player who walks in while a wave is still being fought is remembered, and the next wave
// starts as soon as that one is cleared: spent at once, the trigger would add a group to the
// running wave and leave the next wave with nothing to start it.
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
    // Starts the remembered entry once the wave system waits for it.
    void Update() override;

private:
    void FindWaveSystem();
    void StartNextWave();

    bool playerEntered_ = false;
};
