// The car park of game mode 2 in the shipped level scene: the selected fighter on the
// yard's start marker inside its narrower depth band, the yard, its camera, the mode's own
// level entries in the wave system (levels past the defined ones replaying one of them),
// the opening group at the gates, each next wave walking in a breath after the last one
// falls, and the boss after the last wave.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/combat/PlayerMovement.h"
#include "game/match/ArenaStarter.h"
#include "game/match/game_starter.h"
#include "game/opponents/ArenaSpawner.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyWave_System.h"
#include "game/progression/game_data.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

// Plays the shipped level in game mode 2 at sixty frames a second, from the built yard to the
// boss. Load puts the mode and level into the shared game data, loads the scene, steps one frame
// and keeps pointers to the arena and its wave system, which the tests then read. A fight is
// pushed on by sending Death to the living enemies and stepping frames so that the wave system can
// answer with replacements, the next wave or the boss. The game data and the enemy registry
// outlive a test's world, so both are put back afterwards.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kCarPark = 2;

class CarPark : public ::testing::Test {
protected:
    void SetUp() override { PrepareShippedSceneWorld(world); }
    void TearDown() override {
        ClearEnemyRegistry();
        game_data::Instance()->ModeNo = 1;
    }

    // Mode and level are set before the load because the fight is built as the scene starts. Each
    // call replaces arena and waves, so pointers taken from an earlier load must not be used after
    // it.
    void Load(int level) {
        game_data::Instance()->ModeNo = kCarPark;
        game_data::Instance()->level_no = level;
        world.scenes().LoadSceneNow("1");
        Steps(1);
        arena = ArenaStarter::ForMode(kCarPark);
        ASSERT_NE(arena, nullptr);
        waves = arena->WaveSystem.get();
        ASSERT_NE(waves, nullptr);
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Fallen opponents may still be in the scene under the same tag, so isDead decides and not the
    // number of objects.
    int LivingEnemies() const {
        int n = 0;
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            const EnemyAI* e = g->GetComponent<EnemyAI>();
            if (e && !e->isDead) ++n;
        }
        return n;
    }
    void KillAll() {
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            const EnemyAI* e = g->GetComponent<EnemyAI>();
            // Sent by name to the object's components; the isDead check keeps an enemy that has
            // already fallen from being sent a second Death.
            if (e && !e->isDead) g->SendMessage("Death");
        }
    }
    // Whether an enemy stands at one of the yard's gates.
    bool AtAGate(const engine::GameObject& enemy) const {
        const auto* spawner = arena->Spawner.get();
        for (const auto& gate : spawner->Gates) {
            // Height is left out: an enemy counts as at a gate when it is under 0.5 away on both x
            // and z, so 0.4 across and 0.6 deep is not at that gate.
            const glm::vec3 d = enemy.transform().position() - gate->transform().position();
            if (std::abs(d.x) < 0.5f && std::abs(d.z) < 0.5f) return true;
        }
        return false;
    }

    engine::World world;
    ArenaStarter* arena = nullptr;
    EnemyWave_System* waves = nullptr;
};

TEST_F(CarPark, EveryLevelBuildsTheYardFightWithItsFighterCameraBandAndEntry) {
    // 1, 6 and 12 have entries of their own, while 13 is the first level past them and 20 lies
    // well beyond, so both sides of the boundary are tried.
    for (const int level : {1, 6, 12, 13, 20}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The loop below turns every log line of this load into a failure, so lines from the
        // previous level must be gone.
        engine::Log::Clear();
        Load(level);
        for (const std::string& line : engine::Log::Lines()) ADD_FAILURE() << line;
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the level waits for the tap";

        engine::GameObject* player = engine::GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player, arena->fighter());
        EXPECT_EQ(player, arena->Starter->player.get()) << "the boss entry holds the fighter through start-up";
        EXPECT_EQ(player->transform().position().x, arena->FighterStart->transform().position().x);
        EXPECT_FLOAT_EQ(player->GetComponent<PlayerMovement>()->Z_AxisMaxMovement, 2.5f);

        EXPECT_NE(engine::GameObject::Find("Car Park Yard(Clone)"), nullptr);
        EXPECT_EQ(engine::GameObject::Find("Street Level"), nullptr) << "the street was built too";
        EXPECT_TRUE(arena->CameraRig->activeInHierarchy());
        const engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera, arena->ShowcaseCamera.get()) << "the street's camera is on";

        // The mode's entries, indexed by level number; later levels replay one of 5 to 11.
        ASSERT_EQ(waves->LEVELS.size(), arena->LEVELS.size());
        const int entry = waves->current_LevelNumber;
        if (level < 13) {
            EXPECT_EQ(entry, level);
        } else {
            EXPECT_GE(entry, 5);
            EXPECT_LE(entry, 11);
        }
        // Summed from the arena's own list at the chosen entry, so a match shows the wave system
        // took its numbers from this mode's levels.
        int total = 0;
        for (const EnemyWave& wave : arena->LEVELS[entry].Waves) total += wave.NumOfEnemies_In_Wave;
        EXPECT_EQ(waves->totalEnemies_This_Level, total);

        const auto enemies = engine::GameObject::FindGameObjectsWithTag("Enemy");
        EXPECT_EQ(static_cast<int>(enemies.size()), waves->enemies_Spawned) << "every counted opponent came in";
        EXPECT_FALSE(enemies.empty());
        for (const engine::GameObject* enemy : enemies) EXPECT_TRUE(AtAGate(*enemy)) << enemy->name;
        // The next round loads the level again within the same test, before TearDown can run, so
        // the registry is emptied here too.
        ClearEnemyRegistry();
    }
}

TEST_F(CarPark, WavesFollowThroughTheGatesAndTheBossEndsTheLevel) {
    Load(1);
    // The level loads with a time scale of 0, as the test above checks, so the fight has to be
    // started before waves can follow.
    arena->Starter->start_the_game();
    const auto* spawner = arena->Spawner.get();
    const int waveCount = static_cast<int>(waves->LEVELS[1].Waves.size());
    for (int wave = 0; wave < waveCount; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave));
        EXPECT_EQ(waves->currentWave, wave);
        // Fallen opponents are replaced until the wave's quota has come in.
        for (int guard = 0; guard < 20 && waves->currentWave == wave && !waves->BossInstantiated; ++guard) {
            KillAll();
            Steps(2);
        }
        if (wave + 1 < waveCount) {
            EXPECT_EQ(LivingEnemies(), 0) << "a breath between waves";
            // The delay in seconds becomes frames, and two more cover the fraction the cast cuts
            // off: 1.5 seconds would be about 90 frames plus 2.
            Steps(static_cast<int>(spawner->NextWaveDelay / kFrame) + 2);
            EXPECT_GT(LivingEnemies(), 0) << "the next wave came in";
            for (engine::GameObject* enemy : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
                EXPECT_TRUE(AtAGate(*enemy)) << enemy->name;
            }
        }
    }
    EXPECT_TRUE(waves->BossInstantiated);
    // Four seconds, or about 240 frames, for the boss to come in before its place is checked.
    Steps(static_cast<int>(4.0 / kFrame));
    ASSERT_NE(waves->Boss.get(), nullptr);
    EXPECT_LT(std::abs(waves->Boss->transform().position().x - arena->transform().position().x), 9.0f)
        << "the boss enters inside the yard";
    // The spawner's count must still equal the last wave's quota; a boss sent through a gate would
    // make it one higher.
    EXPECT_EQ(spawner->spawnedInWave(), waves->LEVELS[1].Waves.back().NumOfEnemies_In_Wave)
        << "the boss is no extra opponent at a gate";
}

}  // namespace
