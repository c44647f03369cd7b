#pragma once
// The opponents of an arena mode. Outside the street fight the wave system only counts the
// enemies it sends; this brings in as many as it has counted, each through a gate of the
// arena, of a kind listed for the level entry, and starts the next wave a short breath after
// one is cleared, as an enclosed place has no next area to walk into. The boss stays the
// wave system's, chosen from the level entry's own when it lists some. Switched on by the
// mode's arena.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/opponents/ArenaOpponents.h"

class EnemyWave_System;

class ArenaSpawner : public engine::Behaviour {
    ALLEY_COMPONENT(ArenaSpawner, Behaviour)

public:
    engine::Ref<EnemyWave_System> WaveSystem;
    // Where opponents walk in; one is picked at random for each.
    std::vector<engine::Ref<engine::GameObject>> Gates;
    // Indexed like the wave system's level entries; an entry without kinds sends the wave
    // system's own.
    std::vector<ArenaOpponents> LevelOpponents;
    // Seconds of play between a cleared wave and the next coming in.
    float NextWaveDelay = 2.0f;
    // Where opponents fight. One found outside it on the ground (an enemy that walked round
    // the fighter standing at a fence ends up beyond it) is put back just inside, and one
    // fallen this far below it comes back through a gate; either way the level can still
    // be cleared.
    engine::Ref<engine::BoxCollider> PlayArea;
    float FallLimit = 3.0f;

    void Update() override;

    // Opponents brought in for the current wave so far.
    int spawnedInWave() const { return spawned_; }

private:
    void SpawnOne(EnemyWave_System& waves);
    void KeepInThePlace();
    const engine::GameObject* RandomGate() const;
    const std::vector<engine::Ref<engine::GameObject>>* KindsFor(const EnemyWave_System& waves) const;
    const ArenaOpponents* EntryFor(const EnemyWave_System& waves) const;

    int wave_ = -1;
    int spawned_ = 0;
    float clearedAt_ = -1.0f;
    bool warned_ = false;
    bool bossesGiven_ = false;
    // Refilled every frame; kept so the look-up allocates nothing once warm.
    std::vector<engine::GameObject*> enemies_;
};
