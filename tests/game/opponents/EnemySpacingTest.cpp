// Several enemies on one strip of street: every engaging enemy gets a place from which it
// can strike, bodies do not stand in each other, and a crate in the way is walked round.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "tests/game/opponents/EnemyFixture.h"

namespace enemy_test {
namespace {

using U = UNITSTATE;

// Adds nothing to EnemyTest; a type of its own gives these tests their own suite name.
class EnemySpacingTest : public EnemyTest {};

// Leaves height out, so only the gap on the ground counts.
float FlatDistance(const EnemyAI& a, const EnemyAI& b) {
    const glm::vec3 d = a.transform().position() - b.transform().position();
    return std::hypot(d.x, d.z);
}

TEST_F(EnemySpacingTest, EveryEngagingEnemyReachesAttackRangeAndStrikes) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> starts;
    };
    // Only the first three arrivals engage under the default limit, so the last case also covers
    // two enemies that must wait behind them.
    const std::vector<Case> cases{
        {"three from one side", {{6.0f, 0.0f, 0.0f}, {7.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}}},
        {"three from both sides", {{6.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}, {7.0f, 0.0f, 1.0f}}},
        {"five, three engage", {{6.0f, 0.0f, 0.0f}, {7.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 0.0f}, {9.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyManager::enemyList.clear();
        Alley alley;
        alley.Player();
        std::vector<EnemyAI*> gang;
        for (const glm::vec3& at : c.starts) gang.push_back(&alley.Enemy(at));
        alley.Steps(1);
        EnemyManager::SetEnemyTactics();
        // One flag per enemy that stays set once raised, because the ATTACK state may have passed
        // again by the last frame.
        std::vector<bool> struck(gang.size(), false);
        for (int frame = 0; frame < 400; ++frame) {
            alley.Steps(1);
            for (size_t i = 0; i < gang.size(); ++i) struck[i] = struck[i] || gang[i]->enemyState == U::ATTACK;
        }
        for (size_t i = 0; i < gang.size(); ++i) {
            const bool engages = gang[i]->enemyTactic == ENEMYTACTIC::ENGAGE;
            // The equality tests both directions: an engager must have struck at least once in the
            // 400 frames, and a waiter must not have struck at all.
            EXPECT_EQ(struck[i], engages) << "enemy " << i << " at depth " << gang[i]->transform().position().z;
            if (engages) {
                // Depth is measured from zero, the line the player stands on, so each engager must
                // end within half its hit range to either side.
                EXPECT_LT(std::abs(gang[i]->transform().position().z), gang[i]->hitZRange / 2.0f) << "enemy " << i;
            }
        }
    }
}

TEST_F(EnemySpacingTest, EnemiesStartingOnOneSpotStepApartAndStayApart) {
    struct Case {
        const char* name;
        ENEMYTACTIC tactic;
        glm::vec3 first, second;
    };
    const std::vector<Case> cases{
        {"engaging, same spot", ENEMYTACTIC::ENGAGE, {6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}},
        {"engaging, side by side", ENEMYTACTIC::ENGAGE, {6.0f, 0.0f, 0.0f}, {6.2f, 0.0f, 0.1f}},
        {"waiting, same spot", ENEMYTACTIC::KEEPMEDIUMDISTANCE, {2.5f, 0.0f, 0.0f}, {2.5f, 0.0f, 0.0f}},
        {"waiting, overlapping", ENEMYTACTIC::KEEPMEDIUMDISTANCE, {2.5f, 0.0f, 0.0f}, {2.6f, 0.0f, -0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyManager::enemyList.clear();
        Alley alley;
        alley.Player();
        EnemyAI& a = alley.Enemy(c.first);
        EnemyAI& b = alley.Enemy(c.second);
        alley.Steps(1);
        // Set by hand instead of through the manager, so both enemies hold the same role and
        // compete for the same ground.
        a.SetEnemyTactic(c.tactic);
        b.SetEnemyTactic(c.tactic);
        // Overlap is allowed during these four seconds, since two of the cases begin with both
        // enemies on exactly the same spot; measuring starts afterwards.
        alley.Seconds(4.0f);  // walking in and parting
        // Starts far above any gap possible here, so the first measured frame replaces it.
        float closest = 100.0f;
        for (int frame = 0; frame < 150; ++frame) {
            alley.Steps(1);
            closest = std::min(closest, FlatDistance(a, b));
        }
        // Two upright capsules just touch when their centres are one radius sum apart; radii of
        // 0.3 each would require 0.6. The smallest gap of 150 frames is used, so a brief overlap
        // fails too.
        EXPECT_GE(closest, a.capsule->radius + b.capsule->radius) << "bodies overlap";
    }
}

TEST_F(EnemySpacingTest, AnEnemyWalksRoundACrateBetweenItAndThePlayer) {
    struct Case {
        float crateDepth;  // the crate's depth against the enemy's
        float enemyDepth;
    };
    // Both depths shift together in the last case: player, crate and enemy all stand at 0.3, which
    // shows that the way round does not depend on the street's zero line.
    const std::vector<Case> cases{{0.0f, 0.0f}, {0.15f, 0.0f}, {-0.15f, 0.0f}, {0.0f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("crate at depth " + std::to_string(c.crateDepth) + ", enemy at " + std::to_string(c.enemyDepth));
        std::vector<glm::vec3> ends;
        for (int run = 0; run < 2; ++run) {
            EnemyManager::enemyList.clear();
            // Seeded again before each run's world is built, so both runs draw the same random
            // numbers and can be compared exactly.
            engine::Random::Seed(7);
            Alley alley;
            alley.Player({0.0f, 0.0f, c.enemyDepth});
            engine::GameObject& crate = alley.world.CreateGameObject("Crate");
            // Must name the same layer as the enemy's PropLayer setting below, or the enemy would
            // not take the crate for an obstacle.
            crate.SetLayer(engine::Layers::NameToLayer("DestroyableObject"));
            crate.transform().SetPosition({3.5f, 0.0f, c.enemyDepth + c.crateDepth});
            auto& box = crate.AddComponent<engine::BoxCollider>();
            // Centred 0.45 up, the box rests on the ground and spans x from 3.05 to 3.95, squarely
            // between the player at 0 and the enemy at 6.
            box.size = {0.9f, 0.9f, 0.9f};
            box.center = {0.0f, 0.45f, 0.0f};
            EnemyAI& enemy = alley.Enemy({6.0f, 0.0f, c.enemyDepth},
                                         R"("lookaheadDistance": 0.3, "PropLayer": ["DestroyableObject"])");
            bool struck = false;
            // Stops on the first strike, so the position stored afterwards is where that strike
            // began.
            for (int frame = 0; frame < 400 && !struck; ++frame) {
                alley.Steps(1);
                struck = enemy.enemyState == U::ATTACK;
            }
            EXPECT_TRUE(struck) << "stuck at " << enemy.transform().position().x << ", " << enemy.transform().position().z;
            ends.push_back(enemy.transform().position());
        }
        // Compares without tolerance: with equal seeds and equal steps even the last bit of the
        // position has to match.
        EXPECT_EQ(ends[0], ends[1]) << "the same way round every time";
    }
}

}  // namespace
}  // namespace enemy_test
