#pragma once
// The level of a game mode other than the street fight: one per such mode in the level
// scene. In its mode it builds what start-up builds only for the street (the selected
// fighter on its start marker, the mode's place around this object and the input hub),
// hands the wave system the mode's level entries and boss, switches on the opponents'
// spawner and, on the first frame, the mode's camera. In any other mode it does nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/opponents/Waves_Info.h"

class ArenaSpawner;
class EnemyWave_System;
class game_starter;

class ArenaStarter : public engine::Behaviour {
    ALLEY_COMPONENT(ArenaStarter, Behaviour)

public:
    int ModeNo = 2;
    // The place's scenery, copied to this object's position.
    engine::Ref<engine::GameObject> Place;
    std::vector<engine::Ref<engine::GameObject>> FighterPlayers;  // indexed by fighter number
    engine::Ref<engine::GameObject> FighterStart;
    engine::Ref<engine::GameObject> CameraRig;
    // The camera the boss showcase swings (the rig's main camera).
    engine::Ref<engine::GameObject> ShowcaseCamera;
    // One entry per level number, read by the wave system in place of the street's.
    std::vector<Waves_Info> LEVELS;
    // The mode's last opponents; none keeps the street's bosses, unless NoBoss says the
    // mode's levels end with their last wave (one opponent a level, say).
    std::vector<engine::Ref<engine::GameObject>> Bosses;
    bool NoBoss = false;
    engine::Ref<engine::GameObject> BossSpawnPosLeft;
    engine::Ref<engine::GameObject> BossSpawnPosRight;
    engine::Ref<ArenaSpawner> Spawner;
    engine::Ref<game_starter> Starter;
    engine::Ref<EnemyWave_System> WaveSystem;

    // The arena of a game mode among the scene's active objects, or null.
    static ArenaStarter* ForMode(int mode);

    // Before the wave system wakes (start-up activates it on the first frame).
    void Awake() override;
    void Start() override;

    bool InItsMode() const;
    // The fighter created for the mode, or null.
    engine::GameObject* fighter() const { return fighter_.get(); }

private:
    void HandLevelsToWaveSystem();

    engine::Ref<engine::GameObject> fighter_;
};
