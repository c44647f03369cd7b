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
#include "game/combat/BreakableObject.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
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
    // A fight won by grabs and powers alone may need no guard, so the guard is counted over
    // all the seeds.
    int guards = 0;
    for (uint64_t seed : {1u, 2u, 3u}) {
        const Outcome o = Play(seed, {}, 60.0);
        EXPECT_EQ(o.enemiesLeft, 0) << "seed " << seed;
        EXPECT_GT(o.playerHp, 0) << "seed " << seed;
        guards += o.guardsRaised;
    }
    EXPECT_GT(guards, 0);
}

// With no enemy about, the bot walks on to the next area along the middle of the street:
// a fighter thrown out of the depth band comes back in, and a crate in the lane is
// punched to pieces rather than walked into for ever.
TEST_F(BotInTraining, WalksOnThroughACrateAndBackIntoTheBand) {
    struct Case {
        float startZ;
        bool crateInLane;
    };
    for (const Case c : {Case{0.0f, true}, Case{2.5f, false}, Case{-1.0f, true}}) {
        engine::Random::Seed(7);
        AutoplayBot bot;
        engine::World world;
        InstallEngineSystems(world, true);
        bot.Attach(world);
        world.scenes().LoadSceneFile("content/scenes/training.json");
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) world.Destroy(g);
        if (engine::GameObject* dummy = engine::GameObject::Find("dummy")) world.Destroy(dummy);
        engine::GameObject* player = engine::GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        player->transform().SetPosition({0.0f, 0.0f, c.startZ});
        engine::Ref<engine::GameObject> crate;
        if (c.crateInLane) {
            crate = &world.Instantiate(world.scenes().Prefab("breakable_crate"), {-2.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        for (int frame = 0; frame < 8 * 60; ++frame) world.Step(1.0 / 60.0);
        const glm::vec3 at = player->transform().position();
        EXPECT_LT(at.x, -4.0f) << "start z " << c.startZ;
        EXPECT_LT(std::abs(at.z), 0.5f) << "start z " << c.startZ;
        if (c.crateInLane) {
            EXPECT_FALSE(crate && crate->GetComponent<BreakableObject>()) << "start z " << c.startZ;
        }
    }
}

}  // namespace
