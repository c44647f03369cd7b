// The autoplay bot in the training ground, where three enemies with their AI fight back:
// it has to find them, beat them and take blows on its guard, all through the input hub.
#include <gtest/gtest.h>


#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/app/AutoplayBot.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/PlayerCombat.h"
#include "game/match/InputManager.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyManager.h"

namespace {

class BotInTraining : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Use(nullptr);
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
        RegisterAllTypes();
    }
    void TearDown() override {
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
        InputManager::defendKeyDown = false;
    }

    struct Outcome {
        int enemiesLeft = 0;
        int playerHp = 0;
        int guardsRaised = 0;
    };

    Outcome Play(uint64_t seed, AutoplayStyle style, double seconds) {
        engine::Random::Seed(seed);
        AutoplayBot bot(style);
        engine::World world;
        InstallEngineSystems(world, true);
        bot.Attach(world);
        world.scenes().LoadSceneFile("content/scenes/training.json");
        Outcome out;
        bool guarding = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            world.Step(1.0 / 60.0);
            if (InputManager::defendKeyDown && !guarding) ++out.guardsRaised;
            guarding = InputManager::defendKeyDown;
        }
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            if (const EnemyAI* e = g->GetComponent<EnemyAI>(); e && !e->isDead) ++out.enemiesLeft;
        }
        if (engine::GameObject* p = engine::GameObject::FindWithTag("Player")) out.playerHp = p->GetComponent<HealthSystem>()->CurrentHp;
        return out;
    }
};

TEST_F(BotInTraining, BeatsEveryEnemyAndBlocksSomeSwings) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        const Outcome o = Play(seed, {}, 60.0);
        EXPECT_EQ(o.enemiesLeft, 0) << "seed " << seed;
        EXPECT_GT(o.playerHp, 0) << "seed " << seed;
        EXPECT_GT(o.guardsRaised, 0) << "seed " << seed;
    }
}

}  // namespace
