// The autoplay bot's set pieces in the shipped level "1", against one enemy at a time:
// it seizes a lone enemy and plays the grab chain through to the throw, and meeting one
// that walks in just outside punch reach it lets the one-button attack choose, which
// picks the magic kick now and then; and bare-fisted, with two enemies coming at it from
// in front, it draws the sword power, which a lone enemy does not call for.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/app/AutoplayBot.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitState.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/SwordPower.h"
#include "game/progression/game_data.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

using U = UNITSTATE;

struct SetPieces {
    bool thrown = false;  // a grab chain reached its throw
    bool kicked = false;  // the magic kick was played
};

// Level 1 started by the bot, with a fighter that outlasts any test and the opening group
// gone; returns the fighter.
engine::GameObject* StartLevel(AutoplayBot& bot, engine::World& world, uint64_t seed) {
    engine::Random::Seed(seed);
    PrepareShippedSceneWorld(world);
    game_data::Instance()->ModeNo = 1;
    game_data::Instance()->level_no = 1;
    bot.Attach(world);
    world.scenes().LoadSceneNow("1");
    for (int frame = 0; frame < 300 && engine::Time::timeScale() <= 0.0f; ++frame) world.Step(1.0 / 60.0);
    EXPECT_GT(engine::Time::timeScale(), 0.0f) << "the bot did not start the level";
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    auto* health = player->GetComponent<HealthSystem>();
    health->MaxHp = health->CurrentHp = 100000;
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) engine::Destroy(*g);
    return player;
}

// Plays the level with the bot for `seconds` after the start tap, with a fresh enemy walked
// in from screen right whenever none is left standing.
SetPieces Play(uint64_t seed, double seconds) {
    AutoplayBot bot;
    engine::World world;
    engine::GameObject* player = StartLevel(bot, world, seed);

    const PlayerCombat& combat = *player->GetComponent<PlayerCombat>();
    const UnitState& state = *player->GetComponent<UnitState>();
    const glm::quat downTheStreet = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    SetPieces seen;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
        bool standing = false;
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            const EnemyAI* e = g->GetComponent<EnemyAI>();
            standing = standing || (e && !e->isDead);
        }
        if (!standing) world.Instantiate(world.scenes().Prefab("enemy_thug"), player->transform().position() + glm::vec3(-5.0f, 0.0f, 0.0f), downTheStreet);
        world.Step(1.0 / 60.0);
        seen.thrown = seen.thrown || (combat.lastAttack && combat.lastAttack->animTrigger == "GRABCOMBOHIT3KNOCK");
        seen.kicked = seen.kicked || state.currentState == U::MAGICKICK;
    }
    ClearEnemyRegistry();
    InputManager::defendKeyDown = false;
    return seen;
}

TEST(BotSetPieces, ALoneEnemyIsThrownWithTheGrabChainAndTheOneButtonAttackPicksTheMagicKick) {
    SetPieces any;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        const SetPieces seen = Play(seed, 25.0);
        any.thrown = any.thrown || seen.thrown;
        any.kicked = any.kicked || seen.kicked;
    }
    EXPECT_TRUE(any.thrown);
    EXPECT_TRUE(any.kicked);
}

TEST(BotSetPieces, TwoEnemiesInFrontDrawTheSwordPowerALoneOneDoesNot) {
    for (const int enemies : {1, 2}) {
        SCOPED_TRACE(std::to_string(enemies) + " enemies");
        AutoplayBot bot;
        engine::World world;
        engine::GameObject* player = StartLevel(bot, world, 1);
        world.Step(1.0 / 60.0);
        // Walking in from where the fighter looks, a step apart.
        const float ahead = static_cast<float>(Sign(player->GetComponent<PlayerCombat>()->currentDirection));
        for (int i = 0; i < enemies; ++i) {
            const glm::vec3 at = player->transform().position() + glm::vec3(ahead * (2.5f + 0.8f * static_cast<float>(i)), 0.0f, 0.0f);
            world.Instantiate(world.scenes().Prefab("enemy_thug"), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        const SwordPower* sword = world.FindObjectOfType<SwordPower>();
        ASSERT_NE(sword, nullptr);
        bool drawn = false;
        for (int frame = 0; frame < 8 * 60 && !drawn; ++frame) {
            world.Step(1.0 / 60.0);
            drawn = sword->Armed();
        }
        EXPECT_EQ(drawn, enemies > 1);
        ClearEnemyRegistry();
        InputManager::defendKeyDown = false;
    }
}

}  // namespace
