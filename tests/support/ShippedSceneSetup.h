#pragma once
// What a test of a shipped scene does before loading it: quiet log, in-memory saved values,
// an empty enemy registry (it is class-wide and outlives worlds), the game's types and the
// engine's systems on the test's world.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/opponents/EnemyManager.h"

inline void ClearEnemyRegistry() {
    EnemyManager::enemyList.clear();
    EnemyManager::activeEnemies.clear();
}

inline void PrepareShippedSceneWorld(engine::World& world) {
    engine::Log::SetQuiet(true);
    engine::Log::Clear();
    engine::PlayerPrefs::Use(nullptr);
    ClearEnemyRegistry();
    RegisterAllTypes();
    InstallEngineSystems(world, true);
}
