/*
 * Checks how the static EnemyManager hands out tactics and keeps its two lists in step with the
 * enemies on the street. Most tests build an Alley, spawn a row of enemies through Gang, call
 * SetEnemyTactics, and compare each enemy's tactic with a list in arrival order. The lists are
 * static and outlive a single Alley, so tests that build several scenes in a loop clear enemyList
 * before each one. Later tests kill or hit an enemy, or report the player's death, and check the
 * roles without another call to SetEnemyTactics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/DamageObject.h"
#include "game/combat/HealthSystem.h"
#include "game/opponents/EnemyWaveSystem.h"
#include "tests/game/opponents/EnemyFixture.h"

namespace enemy_test {
namespace {

constexpr ENEMYTACTIC E = ENEMYTACTIC::ENGAGE;
constexpr ENEMYTACTIC M = ENEMYTACTIC::KEEPMEDIUMDISTANCE;
constexpr ENEMYTACTIC S = ENEMYTACTIC::STANDSTILL;

class EnemyManagerTest : public EnemyTest {
protected:
    // count enemies in a row away from the player, in arrival order; maxAttackers > 0 adds
    // the older wave component that carries the limit.
    std::vector<EnemyAI*> Gang(Alley& alley, int count, int maxAttackers = 0) {
        // The limit has to be in the world before the enemies arrive and tactics are dealt. With
        // maxAttackers at 0 no component is made and the manager falls back to its own limit of 3.
        if (maxAttackers > 0) alley.world.CreateGameObject("Waves").AddComponent<EnemyWaveSystem>().MaxAttackers = maxAttackers;
        std::vector<EnemyAI*> gang;
        // Enemy i starts at x = 5 + i, so a gang of five stands at 5, 6, 7, 8 and 9, and index
        // order, arrival order and nearness to the origin agree.
        for (int i = 0; i < count; ++i) gang.push_back(&alley.Enemy({5.0f + 1.0f * i, 0.0f, 0.0f}));
        alley.Steps(2);
        return gang;
    }

    static std::vector<ENEMYTACTIC> Tactics(const std::vector<EnemyAI*>& gang) {
        std::vector<ENEMYTACTIC> out;
        for (const EnemyAI* e : gang) out.push_back(e->enemyTactic);
        return out;
    }

    // Goes through the health component rather than setting a flag, so the enemy's own death
    // handling updates the registry and the roles.
    static void Kill(EnemyAI& enemy) { enemy.GetComponent<HealthSystem>()->SubstractHealth(1000); }

    static std::string Letters(const std::vector<ENEMYTACTIC>& tactics) {
        std::string s;
        // STANDSTILL has no letter of its own and prints as '?', so an enemy that was never dealt
        // a role stands out in a failure message.
        for (ENEMYTACTIC t : tactics) s += t == E ? 'E' : t == M ? 'M' : '?';
        return s;
    }
};

TEST_F(EnemyManagerTest, WithNoEnemiesOrAfterTheirSceneIsGoneThereIsNothingToAssign) {
    EnemyManager::SetEnemyTactics();
    EXPECT_TRUE(EnemyManager::activeEnemies.empty());
    {
        // The inner scope destroys this world before the next one is built; the checks below would
        // otherwise see its two enemies.
        Alley earlier;
        earlier.Enemy({0.0f, 0.0f, 0.0f});
        earlier.Enemy({2.0f, 0.0f, 0.0f});
        earlier.Steps(1);
    }
    Alley alley;
    EnemyManager::SetEnemyTactics();
    EXPECT_TRUE(EnemyManager::activeEnemies.empty());
    EXPECT_TRUE(EnemyManager::enemyList.empty()) << "the enemies of a left scene leave the registry with it";
    EXPECT_EQ(EnemyManager::MaxEnemyAttacking(), 3);
}

TEST_F(EnemyManagerTest, TheFirstArrivalsUpToTheLimitEngageAndTheOthersWait) {
    struct Case {
        int enemies;
        int maxAttackers;  // 0: no wave component, the limit is 3
        std::vector<ENEMYTACTIC> expected;
    };
    const std::vector<Case> cases{
        {3, 0, {E, E, E}},
        {5, 0, {E, E, E, M, M}},
        {5, 1, {E, M, M, M, M}},
        {2, 4, {E, E}},
    };
    for (const Case& c : cases) {
        // Enemies left from the previous case would count as earlier arrivals and take up engaging
        // places.
        EnemyManager::enemyList.clear();
        Alley alley;
        alley.Player();
        std::vector<EnemyAI*> gang = Gang(alley, c.enemies, c.maxAttackers);
        // Wipes whatever tactics the first steps left behind, so the result can come only from the
        // call on the next line.
        for (EnemyAI* e : gang) e->SetEnemyTactic(S);
        EnemyManager::SetEnemyTactics();
        EXPECT_EQ(Letters(Tactics(gang)), Letters(c.expected)) << c.enemies << " enemies, limit " << c.maxAttackers;
        EXPECT_EQ(EnemyManager::activeEnemies.size(), static_cast<size_t>(c.enemies));
    }
}

TEST_F(EnemyManagerTest, AnInactiveEnemyIsLeftOutOfTheActiveListAndKeepsItsTactic) {
    Alley alley;
    alley.Player();
    std::vector<EnemyAI*> gang = Gang(alley, 5);
    gang[1]->gameObject().SetActive(false);
    // STANDSTILL serves as a marker here: the manager deals only ENGAGE or KEEPMEDIUMDISTANCE in
    // these tests, so finding it afterwards proves the inactive enemy was passed over.
    gang[1]->SetEnemyTactic(S);
    EnemyManager::SetEnemyTactics();
    // The skipped enemy uses up no place: indices 0, 2 and 3 fill the three engaging places and
    // index 4 waits.
    EXPECT_EQ(Tactics(gang), (std::vector<ENEMYTACTIC>{E, S, E, E, M}));
    ASSERT_EQ(EnemyManager::activeEnemies.size(), 4u);
    EXPECT_EQ(EnemyManager::activeEnemies[1], &gang[2]->gameObject());
}

TEST_F(EnemyManagerTest, WithFiveEnemiesThreeCloseInAndTwoWaitAtMediumDistance) {
    Alley alley;
    engine::GameObject& player = alley.Player();
    std::vector<EnemyAI*> gang = Gang(alley, 5);
    EnemyManager::SetEnemyTactics();
    alley.Seconds(6.0f);
    for (int i = 0; i < 5; ++i) {
        const float d = DistanceToPlayer(*gang[i], player);
        if (i < 3) {
            // Engagers stand side by side in depth, each within striking reach.
            const glm::vec3 offset = gang[i]->transform().position() - player.transform().position();
            EXPECT_LE(std::abs(offset.x), gang[i]->attackRangeDistance + 0.05f) << "engager " << i;
            EXPECT_LT(std::abs(offset.z), gang[i]->hitZRange / 2.0f) << "engager " << i;
        } else {
            EXPECT_GE(d, 1.9f) << "waiter " << i;
            EXPECT_LE(d, 3.1f) << "waiter " << i;
        }
    }
}

TEST_F(EnemyManagerTest, KillingAnEngagerPromotesTheFirstWaiterInArrivalOrder) {
    Alley alley;
    alley.Player();
    std::vector<EnemyAI*> gang = Gang(alley, 5);
    EnemyManager::SetEnemyTactics();

    // No call to SetEnemyTactics follows, so the death itself must promote gang[3]. The dead enemy
    // is left out of the comparisons from here on.
    Kill(*gang[1]);
    EXPECT_EQ(Tactics({gang[0], gang[2], gang[3], gang[4]}), (std::vector<ENEMYTACTIC>{E, E, E, M}));
    EXPECT_EQ(EnemyManager::enemyList.size(), 4u);
    EXPECT_EQ(EnemyManager::activeEnemies.size(), 4u);

    Kill(*gang[0]);
    EXPECT_EQ(Tactics({gang[2], gang[3], gang[4]}), (std::vector<ENEMYTACTIC>{E, E, E}));

    Kill(*gang[4]);
    EXPECT_EQ(Tactics({gang[2], gang[3]}), (std::vector<ENEMYTACTIC>{E, E})) << "a waiter's death changes no roles";
}

TEST_F(EnemyManagerTest, AHitOnAWaitingEnemySwapsItWithTheFirstOtherActiveEnemy) {
    struct Case {
        int enemies;
        int maxAttackers;
        int struck;
        std::vector<ENEMYTACTIC> expected;
    };
    // In the second case the roles begin as E, E, M, M. Striking index 3 makes it engage, and
    // index 0, the first active enemy other than itself, drops back to waiting, giving M, E, M, E.
    const std::vector<Case> cases{
        {2, 1, 1, {M, E}},
        {4, 2, 3, {M, E, M, E}},
        {4, 2, 0, {E, E, M, M}},  // an engager that is hit changes nothing
    };
    for (const Case& c : cases) {
        EnemyManager::enemyList.clear();
        Alley alley;
        alley.Player({-8.0f, 0.0f, 0.0f});
        std::vector<EnemyAI*> gang = Gang(alley, c.enemies, c.maxAttackers);
        EnemyManager::SetEnemyTactics();

        // One point of damage, so the struck enemy survives and shows the HIT state rather than
        // dying and changing roles that way.
        DamageObject punch(1, alley.player);
        punch.animTrigger = "Punch1";
        gang[c.struck]->Hit(punch);
        EXPECT_EQ(gang[c.struck]->enemyState, UNITSTATE::HIT);
        EXPECT_EQ(Letters(Tactics(gang)), Letters(c.expected)) << c.enemies << " enemies, struck " << c.struck;
    }
}

TEST_F(EnemyManagerTest, ThePlayersDeathStopsEveryEnemyAndEmptiesTheRegistry) {
    Alley alley;
    engine::GameObject& player = alley.Player();
    std::vector<EnemyAI*> gang = Gang(alley, 4);
    EnemyManager::SetEnemyTactics();
    alley.Seconds(1.0f);
    ASSERT_EQ(gang[0]->enemyState, UNITSTATE::WALK) << "they were coming";

    EnemyManager::PlayerHasDied();
    EnemyManager::DisableAllEnemyAIs();
    EXPECT_TRUE(EnemyManager::enemyList.empty());
    EXPECT_TRUE(EnemyManager::activeEnemies.empty());
    // The gang vector still holds the enemies after both lists are emptied, so they can be
    // followed for two more seconds.
    std::vector<glm::vec3> stopped;
    for (const EnemyAI* e : gang) {
        EXPECT_FALSE(e->enableAI);
        stopped.push_back(e->transform().position());
    }
    alley.Seconds(2.0f);
    for (size_t i = 0; i < gang.size(); ++i) {
        EXPECT_EQ(gang[i]->enemyState, UNITSTATE::IDLE) << i;
        EXPECT_NEAR(glm::distance(gang[i]->transform().position(), stopped[i]), 0.0f, 0.05f) << "enemy " << i << " stands";
    }
    // Rules out the case where standing still proves nothing because the enemy had already
    // arrived.
    EXPECT_GT(DistanceToPlayer(*gang[0], player), 1.5f);
}

}  // namespace
}  // namespace enemy_test
