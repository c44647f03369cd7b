#pragma once
// A headless world for the scene and prefab fuzz targets, made fresh for every input the
// way a test of a shipped scene makes one: the game's types, the engine's systems, a quiet
// log, in-memory saved values and an empty enemy registry (it is class-wide).
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/opponents/EnemyManager.h"

namespace fuzz {

inline std::unique_ptr<engine::World> MakeWorld() {
    engine::Log::Clear();
    EnemyManager::enemyList.clear();
    EnemyManager::activeEnemies.clear();
    auto world = std::make_unique<engine::World>();
    InstallEngineSystems(*world, true);
    return world;
}

inline void Prepare() {
    engine::Log::SetQuiet(true);
    engine::PlayerPrefs::Use(nullptr);
    RegisterAllTypes();
}

}  // namespace fuzz
