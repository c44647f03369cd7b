// The waves of the shipped level scene "1": a wave that lists its own enemies sends only
// those kinds, which is how the levels grow harder; a wave that lists none draws from the
// whole street's kinds.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyWave_System.h"
#include "game/progression/game_data.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

class LevelWaves : public ::testing::Test {
protected:
    void SetUp() override { PrepareShippedSceneWorld(world); }
    void TearDown() override { ClearEnemyRegistry(); }

    EnemyWave_System& Load(int level) {
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = level;
        world.scenes().LoadSceneNow("1");
        // The level that opens with the intro starts its waves as the intro ends.
        engine::GameObject* waves = nullptr;
        for (int frame = 0; frame < 15 * 60 && !waves; ++frame) {
            world.Step(1.0 / 60.0);
            waves = engine::GameObject::FindWithTag("wavesystem");
        }
        if (!waves) throw std::runtime_error("level " + std::to_string(level) + " started no waves");
        return *waves->GetComponent<EnemyWave_System>();
    }
    // The kinds of the enemies `count` spawns of the current wave bring onto the street.
    std::set<std::string> Spawned(EnemyWave_System& waves, int count) {
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) engine::Destroy(*g);
        world.Step(1.0 / 60.0);
        for (int i = 0; i < count; ++i) waves.SPAWN_ENEMY();
        std::set<std::string> kinds;
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            if (g->GetComponent<EnemyAI>()) kinds.insert(g->name);
        }
        return kinds;
    }
    static std::set<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& list) {
        std::set<std::string> names;
        for (const auto& kind : list) names.insert(kind->name + "(Clone)");
        return names;
    }

    engine::World world;
};

TEST_F(LevelWaves, EachWaveSendsTheKindsItListsOrElseEveryKindOfTheStreet) {
    // Enough draws that a kind left out of a list would all but surely turn up.
    constexpr int kDraws = 40;
    bool someListed = false;
    for (int level = 1; level <= 12; ++level) {
        EnemyWave_System& waves = Load(level);
        const size_t count = waves.LEVELS[static_cast<size_t>(level)].Waves.size();
        for (size_t w = 0; w < count; ++w) {
            SCOPED_TRACE("level " + std::to_string(level) + ", wave " + std::to_string(w));
            waves.currentWave = static_cast<int>(w);
            const auto& listed = waves.LEVELS[static_cast<size_t>(level)].Waves[w].EnemyList;
            someListed = someListed || !listed.empty();
            EXPECT_EQ(Spawned(waves, kDraws), Names(listed.empty() ? waves.FightingEnemies : listed));
        }
    }
    EXPECT_TRUE(someListed) << "no shipped wave sets its own enemies";
}

}  // namespace
