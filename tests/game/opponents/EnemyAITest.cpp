/*
 * Puts enemy fighters into small worlds, steps them frame by frame and checks how they judge
 * distance, spread in depth, walk, attack, die, and take and throw items. A test builds an Alley,
 * adds a player and enemies whose fields a JSON fragment may override, then changes positions or
 * fields and steps again to see the reaction. EnemyManager::enemyList outlives an Alley, so the
 * tests that build several alleys in a loop clear it before each round. The item tests use either
 * a real WeaponPickup or PickupProbe, which takes the message without arming the enemy.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Schema.h"
#include "engine/time/Time.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/WeaponPickup.h"
#include "tests/game/opponents/EnemyFixture.h"

namespace enemy_test {
namespace {

using U = UNITSTATE;

class EnemyAITest : public EnemyTest {};

// Stands in for a pickup: remembers who sent "OnPickup".
class PickupProbe : public engine::Behaviour {
    ALLEY_COMPONENT(PickupProbe, Behaviour)

public:
    // Empty until OnPickup arrives, which the tests read as not yet taken.
    engine::Ref<engine::GameObject> receiver;
    void OnPickup(engine::GameObject* by) { receiver = by; }
};

ALLEY_TYPE(PickupProbe)
void PickupProbe::Describe(engine::Schema<PickupProbe>& s) { s.method("OnPickup", &PickupProbe::OnPickup); }

// Both fighters are put back exactly where the case wants them before measuring, so the
// boundaries are compared at their exact values.
TEST_F(EnemyAITest, RangeClassificationAtItsBoundaries) {
    struct Case {
        float dx, dz;
        bool moveBack;
        RANGE expected;
    };
    // Attack range takes in dx = 1.4 but stops short of dz = 1.0, while close, mid and far begin
    // exactly at their limits: 3.0 is already mid and 4.5 already far. Depth counts too: dx 3.0
    // alone is mid range, but with dz 3.5 it is far. Moving back needs permission, dx below 0.8
    // and dz below 1.0, so 0.8 itself is attack range again.
    const std::vector<Case> cases{
        {1.4f, 0.5f, false, RANGE::ATTACKRANGE},   {1.4f, 0.99f, false, RANGE::ATTACKRANGE},
        {1.4f, 1.0f, false, RANGE::CLOSERANGE},    {-1.4f, -0.5f, false, RANGE::ATTACKRANGE},
        {1.41f, 0.0f, false, RANGE::CLOSERANGE},   {2.99f, 0.0f, false, RANGE::CLOSERANGE},
        {3.0f, 0.0f, false, RANGE::MIDRANGE},      {4.49f, 0.0f, false, RANGE::MIDRANGE},
        {4.5f, 0.0f, false, RANGE::FARRANGE},      {3.0f, 3.5f, false, RANGE::FARRANGE},
        {0.2f, 0.0f, false, RANGE::ATTACKRANGE},   {0.2f, 0.0f, true, RANGE::MOVEBACK},
        {0.79f, 0.99f, true, RANGE::MOVEBACK},     {0.8f, 0.0f, true, RANGE::ATTACKRANGE},
        {0.2f, 1.0f, true, RANGE::CLOSERANGE},
    };
    Alley alley;
    engine::GameObject& player = alley.Player({20.0f, 0.0f, 0.0f});
    // With the AI off the enemy takes no decisions of its own, and the test alone asks for the
    // range.
    EnemyAI& enemy = alley.Enemy({0.0f, 0.0f, 0.0f}, R"("enableAI": false, "Min_Distance_To_MoveBack": 0.8)");
    alley.Steps(1);
    for (const Case& c : cases) {
        enemy.Allow_Move_Back = c.moveBack;
        enemy.transform().SetPosition(glm::vec3(0.0f));
        player.transform().SetPosition({c.dx, 0.0f, c.dz});
        EXPECT_EQ(enemy.GetDistanceToTarget(), c.expected) << "dx " << c.dx << " dz " << c.dz << " move back " << c.moveBack;
        // The stored distance keeps its sign, target minus enemy: a player on the left at -1.4
        // gives -1.4, although the range treats both sides alike.
        EXPECT_FLOAT_EQ(enemy.distanceToTarget.x, c.dx);
    }

    // A missing target must be answered before its position is read; far range keeps the enemy
    // from attacking nothing.
    enemy.target = nullptr;
    EXPECT_EQ(enemy.GetDistanceToTarget(), RANGE::FARRANGE) << "without a target";
}

TEST_F(EnemyAITest, DepthSpreadCentresArrivalsOnThePlayerAndLimitsTheUpperSide) {
    struct Case {
        int earlierEnemies;  // enemies of an earlier scene, gone with it
        int enemies;
        float attackRange;
        std::vector<float> expected;
    };
    // Enemy i of n is given (i - (n - 1) / 2) * 1.8, so three get -1.8, 0 and 1.8 and two get -0.9
    // and 0.9. The positive side is capped according to the attack range: at 1.4 both 1.8 and 3.6
    // become 1.3, while at 2.0 the 1.8 stays. The negative side keeps its full -3.6.
    const std::vector<Case> cases{
        {0, 1, 1.4f, {0.0f}},
        {0, 3, 1.4f, {-1.8f, 0.0f, 1.3f}},
        {0, 3, 2.0f, {-1.8f, 0.0f, 1.8f}},
        {0, 5, 1.4f, {-3.6f, -1.8f, 0.0f, 1.3f, 1.3f}},
        {1, 2, 1.4f, {-0.9f, 0.9f}},
    };
    for (const Case& c : cases) {
        // Cleared before the earlier scene and not after it, so that whatever that scene leaves in
        // the list is still there when the new enemies arrive.
        EnemyManager::enemyList.clear();
        {
            // The inner scope destroys the earlier world first. If its enemy still counted, the
            // last case would spread three enemies and not two, giving 0 and 1.3.
            Alley earlier;
            for (int i = 0; i < c.earlierEnemies; ++i) earlier.Enemy({-5.0f, 0.0f, 0.0f});
            earlier.Steps(1);
        }
        Alley alley;
        alley.Player();
        std::vector<EnemyAI*> enemies;
        for (int i = 0; i < c.enemies; ++i) {
            enemies.push_back(&alley.Enemy({6.0f + i, 0.0f, 0.0f},
                                           R"("enableAI": false, "attackRangeDistance": )" + std::to_string(c.attackRange)));
        }
        alley.Steps(1);
        // ZSpread holds two things in turn: the arrival index after the first frame, then the
        // centred depth once the later calculation has run. Reading it too early gives the index.
        for (int i = 0; i < c.enemies; ++i) {
            EXPECT_FLOAT_EQ(enemies[i]->ZSpread, static_cast<float>(i)) << "arrival index first";
        }
        // The wait lets that later calculation run, by which time the enemies of the scene have
        // been counted.
        alley.Seconds(0.12f);
        for (int i = 0; i < c.enemies; ++i) {
            EXPECT_NEAR(enemies[i]->ZSpread, c.expected[i], 1e-5f) << c.enemies << " enemies, enemy " << i;
        }
    }
}

TEST_F(EnemyAITest, AnEnemyActsOnlyFromTheFrameAfterItSawThePlayer) {
    Alley alley;
    engine::GameObject& player = alley.Player({12.0f, 0.0f, 0.0f});
    EnemyAI& enemy = alley.Enemy({0.0f, 0.0f, 0.0f});
    alley.Seconds(0.5f);
    EXPECT_FALSE(enemy.targetSpotted);
    EXPECT_EQ(enemy.enemyState, U::IDLE);
    EXPECT_NEAR(enemy.transform().position().x, 0.0f, 0.01f) << "an enemy that has not seen the player stays";
    EXPECT_NEAR(enemy.distance, 12.0f, 0.05f) << "but it measures";

    // 12 units was out of sight and 9 is within it. The enemy has not moved, so the change comes
    // from the player alone.
    player.transform().SetPosition({9.0f, 0.0f, 0.0f});
    alley.Steps(1);
    EXPECT_TRUE(enemy.targetSpotted);
    EXPECT_EQ(enemy.enemyState, U::IDLE) << "seeing takes the frame";
    alley.Steps(1);
    EXPECT_EQ(enemy.enemyState, U::WALK);
    alley.Seconds(0.5f);
    EXPECT_GT(enemy.transform().position().x, 0.3f) << "walks in";
}

TEST_F(EnemyAITest, AnEngagingEnemyInRangeAttacksOncePerIntervalWhileThePlayerCanBeHit) {
    Alley alley;
    alley.Player({1.0f, 0.0f, 0.0f});
    EnemyAI& enemy = alley.Enemy({0.0f, 0.0f, 0.0f});
    // Only the change into ATTACK is recorded, so an attack lasting several frames counts once and
    // the gaps run from start to start.
    std::vector<float> attackStarts;
    U previous = enemy.enemyState;
    for (int frame = 0; frame < 300; ++frame) {
        alley.Steps(1);
        if (enemy.enemyState == U::ATTACK && previous != U::ATTACK) attackStarts.push_back(engine::Time::time());
        if (enemy.enemyState != U::ATTACK) {
            EXPECT_EQ(enemy.enemyState, U::IDLE) << "stands between attacks";
        }
        previous = enemy.enemyState;
    }
    // Stops the test here if there are too few attacks, since the lines below index the list.
    ASSERT_GE(attackStarts.size(), 3u);
    EXPECT_GT(attackStarts[0], enemy.attackInterval) << "the interval counts from the start of play";
    for (size_t i = 1; i < attackStarts.size(); ++i) {
        const float gap = attackStarts[i] - attackStarts[i - 1];
        EXPECT_GT(gap, enemy.attackInterval);
        // The upper limit catches an enemy that lets its turn pass: the next attack must come
        // within 0.1 s of the interval running out.
        EXPECT_LT(gap, enemy.attackInterval + 0.1f);
    }
    EXPECT_NEAR(enemy.transform().position().x, 0.0f, 0.05f) << "an enemy in attack range does not walk";
}

TEST_F(EnemyAITest, AnEnemyInRangeHoldsBackWhenThePlayerCannotBeHitOrItHoldsAnItem) {
    struct Case {
        bool canGetHit;
        bool pickedItem;
        bool attacks;
    };
    for (const Case& c : std::vector<Case>{{true, false, true}, {false, false, false}, {true, true, false}}) {
        EnemyManager::enemyList.clear();
        Alley alley;
        alley.Player({-1.0f, 0.0f, 0.0f});
        EnemyAI& enemy = alley.Enemy({0.0f, 0.0f, 0.0f});
        alley.Steps(1);
        alley.playerCombat().Can_Get_Hit = c.canGetHit;
        enemy.Picked_Item = c.pickedItem;
        bool attacked = false;
        // An attack is short and the enemy falls back to idle, so the flag remembers it over all
        // the frames. The first attack waits for attackInterval, so 100 frames must last longer
        // than that or the attacking case would fail.
        for (int frame = 0; frame < 100; ++frame) {
            alley.Steps(1);
            attacked = attacked || enemy.enemyState == U::ATTACK;
        }
        EXPECT_EQ(attacked, c.attacks) << "can get hit " << c.canGetHit << ", picked item " << c.pickedItem;
        // DIRECTION::Right is the value expected for a player at negative x; the edge-walk test
        // below relies on the same convention.
        EXPECT_EQ(enemy.currentDirection, DIRECTION::Right) << "faces the player on its left either way";
    }
}

TEST_F(EnemyAITest, EachTacticHoldsItsDistance) {
    struct Case {
        ENEMYTACTIC tactic;
        float start;
        float nearest, farthest;
    };
    // An enemy coming from outside stops near the outer edge of its band, one that starts too
    // close near the inner edge. With KEEPMEDIUMDISTANCE the start at 7.0 may end anywhere from
    // 2.0 to 3.05, while the start at 1.6 has to back out to about 2.
    const std::vector<Case> cases{
        {ENEMYTACTIC::ENGAGE, 7.0f, 1.2f, 1.45f},
        {ENEMYTACTIC::KEEPCLOSEDISTANCE, 7.0f, 1.0f, 2.05f},
        {ENEMYTACTIC::KEEPMEDIUMDISTANCE, 7.0f, 2.0f, 3.05f},
        {ENEMYTACTIC::KEEPMEDIUMDISTANCE, 1.6f, 1.95f, 2.2f},
        {ENEMYTACTIC::KEEPFARDISTANCE, 7.0f, 3.5f, 4.55f},
        {ENEMYTACTIC::STANDSTILL, 7.0f, 6.95f, 7.05f},
    };
    for (const Case& c : cases) {
        EnemyManager::enemyList.clear();
        Alley alley;
        engine::GameObject& player = alley.Player();
        EnemyAI& enemy = alley.Enemy({c.start, 0.0f, 0.0f});
        enemy.SetEnemyTactic(c.tactic);
        // Must be long enough for the longest walk, from 7.0 to about 1.4 for ENGAGE; a slower
        // enemy would need more time here.
        alley.Seconds(5.0f);
        const float d = DistanceToPlayer(enemy, player);
        EXPECT_GE(d, c.nearest) << "tactic " << static_cast<int>(c.tactic) << " from " << c.start;
        EXPECT_LE(d, c.farthest) << "tactic " << static_cast<int>(c.tactic) << " from " << c.start;
        // One enemy alone has a depth spread of 0, as the spread test shows, so nothing draws it
        // off the player's line.
        EXPECT_NEAR(enemy.transform().position().z, 0.0f, 0.01f) << "a lone enemy keeps the player's depth";
    }
}

TEST_F(EnemyAITest, WithTheAIOffAnEnemyIsHeldIdleUntilItIsSwitchedOn) {
    Alley alley;
    alley.Player();
    EnemyAI& enemy = alley.Enemy({5.0f, 0.0f, 0.0f}, R"("enableAI": false)");
    alley.Seconds(1.0f);
    EXPECT_FALSE(enemy.targetSpotted) << "no decisions, not even seeing";
    EXPECT_NEAR(enemy.transform().position().x, 5.0f, 0.01f);
    // State and trigger are both spoiled by hand, so finding them idle a frame later shows that
    // they are set anew and not just left over from the start.
    enemy.enemyState = U::WALK;
    AnimatorOf(enemy).ResetTrigger("Idle");
    alley.Steps(1);
    EXPECT_EQ(enemy.enemyState, U::IDLE) << "forced back to idle every frame";
    EXPECT_TRUE(AnimatorOf(enemy).GetBool("Idle"));

    enemy.SetEnableAI(true);
    alley.Seconds(1.0f);
    EXPECT_TRUE(enemy.targetSpotted);
    EXPECT_LT(enemy.transform().position().x, 4.0f) << "walks in once switched on";

    // The AI is on at this point, so this covers the path where decisions run without a target.
    enemy.target = nullptr;
    alley.Steps(1);
    EXPECT_EQ(enemy.enemyState, U::IDLE) << "an enemy without a target stays idle";
}

TEST_F(EnemyAITest, MoveBackOnlyWhenAllowed) {
    struct Case {
        bool allowMoveBack;
        bool backsOff;
    };
    // The enemy starts 0.4 from the player, inside the 0.8 limit and also in attack range, so the
    // permission alone decides between backing off and standing its ground.
    for (const Case& c : std::vector<Case>{{false, false}, {true, true}}) {
        EnemyManager::enemyList.clear();
        Alley alley;
        engine::GameObject& player = alley.Player();
        EnemyAI& enemy = alley.Enemy({0.4f, 0.0f, 0.0f}, std::string(R"("Min_Distance_To_MoveBack": 0.8, "Allow_Move_Back": )") +
                                                          (c.allowMoveBack ? "true" : "false"));
        alley.Seconds(1.0f);
        const float d = DistanceToPlayer(enemy, player);
        if (c.backsOff) {
            // Backing off applies below 0.8, so the enemy comes to rest at 0.8 or a little beyond.
            EXPECT_GE(d, 0.8f) << "backs away from a player that is too close";
        } else {
            EXPECT_NEAR(d, 0.4f, 0.05f) << "stays and fights";
        }
    }
}

TEST_F(EnemyAITest, DeathTakesTheEnemyOutOfPlayOnceAndRemovesItAfterItsFlicker) {
    Alley alley;
    alley.Player({-8.0f, 0.0f, 0.0f});
    EnemyAI& first = alley.Enemy({0.0f, 0.0f, 0.0f});
    EnemyAI& second = alley.Enemy({2.0f, 0.0f, 0.0f});
    alley.Steps(2);
    int destroyed = 0;
    engine::GameObject* announced = nullptr;
    // The callback captures local variables by reference, so it is removed again before the first
    // assertion that could leave the test early. The event outlives the test and would otherwise
    // call into a dead stack frame.
    EnemyActions::OnUnitDestroy.Subscribe(this, [&](engine::GameObject* g) {
        ++destroyed;
        announced = g;
    });
    // Lets the test see the removal: after it the reference first no longer points to a living
    // enemy, and only body may be asked.
    const engine::Ref<engine::GameObject> body = &first.gameObject();
    // Plants a pending call, so that the check for cancelled calls below has something to cancel.
    engine::Invoke(first, "Ready", 0.5f);

    HealthSystem& health = *first.GetComponent<HealthSystem>();
    // Takes the whole health at once, and death follows inside this call: the checks below run
    // without a frame in between.
    health.SubstractHealth(100);
    health.SubstractHealth(5);
    EnemyActions::OnUnitDestroy.Unsubscribe(this);

    EXPECT_TRUE(first.isDead);
    EXPECT_FALSE(first.enableAI);
    EXPECT_EQ(first.enemyState, U::DEATH);
    EXPECT_EQ(first.gameObject().layer(), engine::Layers::NameToLayer("Default")) << "no hit box finds it";
    EXPECT_TRUE(first.gameObject().CompareTag("dead"));
    EXPECT_TRUE(AnimatorOf(first).GetBool("isDead"));
    EXPECT_TRUE(AnimatorOf(first).GetBool("Death"));
    EXPECT_FALSE(engine::IsInvoking(first)) << "pending calls are cancelled";
    EXPECT_EQ(destroyed, 1) << "a second blow at zero health does not count a second kill";
    EXPECT_EQ(announced, &first.gameObject());
    // The dead enemy must leave the list at once, or it would go on counting among the living.
    ASSERT_EQ(EnemyManager::enemyList.size(), 1u);
    EXPECT_EQ(EnemyManager::enemyList[0], &second.gameObject());

    alley.Steps(1);
    // Death switches the AI off, and an enemy without AI is put back to idle each frame, so DEATH
    // is seen only until the next step. Code that needs to know about death must look at isDead.
    EXPECT_EQ(first.enemyState, U::IDLE) << "the body lies idle while the death pose holds";
    EXPECT_TRUE(AnimatorOf(first).GetBool("isDead"));
    alley.Seconds(3.8f);
    EXPECT_TRUE(body) << "still there, flickering";
    // 3.8 s and then 4.2 s after death bracket the four seconds.
    alley.Seconds(0.4f);
    EXPECT_FALSE(body) << "gone four seconds after death";
}

TEST_F(EnemyAITest, AnEnemyKilledWhileLyingTakesTheGroundHitInsteadOfTheDeathClip) {
    Alley alley;
    alley.Player({-8.0f, 0.0f, 0.0f});
    EnemyAI& enemy = alley.Enemy({0.0f, 0.0f, 0.0f});
    alley.Steps(2);
    // The state is set by hand and Death called directly, without a step, so the choice of clip
    // rests on this state alone.
    enemy.enemyState = U::KNOCKDOWNGROUNDED;
    enemy.Death();
    EXPECT_TRUE(AnimatorOf(enemy).GetBool("GroundHit"));
    EXPECT_FALSE(AnimatorOf(enemy).GetBool("Death"));
    EXPECT_EQ(enemy.enemyState, U::DEATH);
}

TEST_F(EnemyAITest, AnEnemyTakesAnItemAndThrowsItWhenThePlayerIsNear) {
    Alley alley;
    engine::GameObject& player = alley.Player({-12.0f, 0.0f, 0.0f});
    EnemyAI& enemy = alley.Enemy({0.0f, 0.0f, 0.0f}, R"("enableAI": false)");
    // A bystander that holds nothing: it shows that the throw stops the other enemies as well as
    // the thrower.
    EnemyAI& other = alley.Enemy({3.0f, 0.0f, 0.0f});
    alley.Steps(2);

    // A template serves as the model to copy. The enemy must hold its own copy, because breaking
    // the weapon destroys what is in the hand.
    engine::GameObject& knife = alley.world.CreateTemplate("KnifeInHand");
    engine::GameObject& lying = alley.world.CreateGameObject("KnifePickup");
    WeaponPickup& pickup = lying.AddComponent<WeaponPickup>();
    pickup.weapon.weaponName = "Knife";
    pickup.weapon.playerHandPrefab = &knife;
    pickup.weapon.damageObject.animTrigger = "Throw";
    pickup.weapon.damageObject.duration = 0.4f;
    const engine::Ref<engine::GameObject> lyingRef = &lying;
    // The two calls belong in this order: the first notes the item, the second starts the
    // animation and schedules the actual taking for 0.2 s later. Hence nothing is equipped after
    // 0.1 s, and the weapon is in hand after 0.24 s.
    enemy.ItemInRange(&lying);
    enemy.interactWithItem();
    EXPECT_TRUE(AnimatorOf(enemy).GetBool("PickUpRock")) << "the pickup's own animation";
    alley.Seconds(0.1f);
    EXPECT_FALSE(enemy.Is_Equip);
    alley.Seconds(0.14f);
    EXPECT_FALSE(lyingRef) << "the pickup is used up";

    ASSERT_NE(enemy.GetCurrentWeapon(), nullptr);
    EXPECT_TRUE(enemy.Is_Equip);
    EXPECT_TRUE(enemy.Picked_Item);
    // The weapon names its new holder as inflictor, so that its damage is put down to this enemy.
    EXPECT_EQ(enemy.GetCurrentWeapon()->damageObject.inflictor, &enemy.gameObject());
    ASSERT_TRUE(enemy.PlayerWeapon);
    EXPECT_NE(enemy.PlayerWeapon.get(), &knife) << "a copy goes into the hand";
    // The weapon's own prefab field is redirected to the copy in the hand, so it no longer leads
    // back to the template.
    EXPECT_EQ(enemy.GetCurrentWeapon()->playerHandPrefab, enemy.PlayerWeapon);
    EXPECT_EQ(enemy.PlayerWeapon->transform().parent(), enemy.weaponBone.get());

    enemy.SetEnableAI(true);
    alley.Seconds(0.2f);
    EXPECT_TRUE(enemy.Is_Equip) << "the player is still far";
    player.transform().SetPosition({-4.0f, 0.0f, 0.0f});
    // One frame is enough: the AI is already on and the weapon in hand, so coming near is the last
    // condition for the throw.
    alley.Steps(1);
    EXPECT_FALSE(enemy.Is_Equip) << "thrown within Min_Dist_Throw";
    EXPECT_TRUE(AnimatorOf(enemy).GetBool("Throw"));
    EXPECT_FALSE(enemy.enableAI) << "everyone waits for the throw";
    EXPECT_FALSE(other.enableAI);
    // Covers both the throw and the pause for the other enemies; the AI comes back on and the
    // weapon is gone within this time.
    alley.Seconds(2.1f);
    EXPECT_TRUE(enemy.enableAI) << "and resumes after it";
    EXPECT_TRUE(other.enableAI);
    EXPECT_EQ(enemy.GetCurrentWeapon(), nullptr) << "its one use spent, the knife broke";
    EXPECT_FALSE(enemy.Picked_Item);
    EXPECT_FALSE(enemy.PlayerWeapon) << "and left the hand";
}

// A knife or stone lying in the street: a trigger volume with the item as its first child.
engine::GameObject& LyingItem(Alley& alley, const char* tag, const glm::vec3& at) {
    engine::GameObject& pickup = alley.world.CreateGameObject("Pickup");
    pickup.SetTag(tag);
    pickup.transform().SetPosition(at);
    auto& volume = pickup.AddComponent<engine::BoxCollider>();
    // As a trigger it reports the enemy without pushing it. Centred at y = 0.5 with size 1, the
    // volume reaches from the ground to 1 and half a unit to each side.
    volume.isTrigger = true;
    volume.size = glm::vec3(1.0f);
    // The tests fetch the item as child 0, and that child, not the volume, is what an enemy must
    // store as itemInRange.
    alley.world.CreateGameObject("Item", &pickup.transform()).AddComponent<PickupProbe>();
    return pickup;
}

TEST_F(EnemyAITest, KillingAThrowerStillLetsTheOthersResume) {
    Alley alley;
    alley.Player({-4.0f, 0.0f, 0.0f});
    EnemyAI& thrower = alley.Enemy({0.0f, 0.0f, 0.0f});
    EnemyAI& other = alley.Enemy({6.0f, 0.0f, 0.0f});
    alley.Steps(1);
    engine::GameObject& stone = alley.world.CreateTemplate("StoneInHand");
    Weapon weapon;
    weapon.weaponName = "Rock";
    weapon.playerHandPrefab = &stone;
    weapon.damageObject.animTrigger = "Throw";
    weapon.damageObject.duration = 0.4f;
    // Arms the enemy directly, without the pickup and its delay. The player is 4 units away, so
    // the throw begins on the next step.
    thrower.equipWeapon(weapon);
    alley.Steps(1);
    ASSERT_FALSE(other.enableAI) << "the throw has begun";

    alley.Seconds(0.2f);
    thrower.GetComponent<HealthSystem>()->SubstractHealth(100);
    // Death cancels the thrower's pending calls, as the death test shows. A resume that was merely
    // one of them would be lost here, and the others would stay frozen for the rest of the scene.
    alley.Seconds(2.0f);
    EXPECT_TRUE(other.enableAI);
    // The resume covers the enemies in general but must pass over a dead one, or the body would
    // get up and fight.
    EXPECT_FALSE(thrower.enableAI) << "the dead stay down";
    EXPECT_EQ(thrower.GetCurrentWeapon(), nullptr) << "the thrown stone still broke";
}

TEST_F(EnemyAITest, OnlyAnEnemyWithFreeHandsNoticesKnivesAndStones) {
    struct Case {
        const char* tag;
        bool equipped;
        bool noticed;
    };
    // The tag and the free hands must both be right; the last two rows each break one of the
    // conditions.
    for (const Case& c : std::vector<Case>{{"Knife", false, true}, {"Stone", false, true}, {"Untagged", false, false},
                                           {"Knife", true, false}}) {
        EnemyManager::enemyList.clear();
        Alley alley;
        alley.Player({-12.0f, 0.0f, 0.0f});
        EnemyAI& enemy = alley.Enemy({0.0f, 0.0f, 0.0f}, R"("enableAI": false)");
        enemy.Is_Equip = c.equipped;
        alley.Steps(1);
        // Placed on top of the enemy only after it has started; the two steps then let the trigger
        // report the contact.
        engine::GameObject& pickup = LyingItem(alley, c.tag, {0.0f, 0.5f, 0.0f});
        alley.Steps(2);
        EXPECT_EQ(enemy.itemInRange == &pickup.transform().GetChild(0)->gameObject(), c.noticed)
            << c.tag << " equipped " << c.equipped;
    }
}

// Half of the noticed items are taken: the volume goes off and the pickup lands 0.2 s
// later; the others are forgotten once the enemy is out of their volume.
TEST_F(EnemyAITest, AboutHalfOfTheNoticedItemsAreTakenTheRestForgottenOutOfRange) {
    Alley alley;
    alley.Player({-12.0f, 0.0f, 0.0f});
    EnemyAI& enemy = alley.Enemy({0.0f, 0.0f, 0.0f}, R"("enableAI": false)");
    alley.Steps(1);
    // Enough rounds to tell chance from a fixed answer. The bounds at the end are 6 and 18, which
    // a fair coin would miss in less than one series in a hundred.
    constexpr int kItems = 24;
    int taken = 0;
    for (int i = 0; i < kItems; ++i) {
        engine::GameObject& pickup = LyingItem(alley, "Stone", {0.0f, 0.5f, 0.0f});
        const engine::GameObject* item = &pickup.transform().GetChild(0)->gameObject();
        const PickupProbe& probe = *item->GetComponent<PickupProbe>();
        alley.Steps(1);
        // Holds in each round because the probe gives no weapon: the enemy's hands stay free and
        // it can notice the next stone.
        ASSERT_EQ(enemy.itemInRange, item);
        // The choice is made in the frame of contact and shows in the collider, which is switched
        // off when the item is to be taken.
        const bool taking = !pickup.GetComponent<engine::BoxCollider>()->enabled();
        // Moving the volume away ends the contact in both cases, but only a volume that is still
        // switched on makes the enemy forget its item.
        pickup.transform().SetPosition({10.0f, 0.5f, 0.0f});
        alley.Steps(1);
        if (taking) {
            ++taken;
            EXPECT_EQ(enemy.itemInRange, item) << "a volume switched off to be taken keeps its item in range";
            // With the frame stepped since the choice this is still short of 0.2 s; the 0.06 s
            // below carries it past.
            alley.Seconds(0.14f);
            EXPECT_EQ(probe.receiver, nullptr) << "the pickup lands 0.2 s later";
            alley.Seconds(0.06f);
            EXPECT_EQ(probe.receiver, &enemy.gameObject());
        } else {
            EXPECT_FALSE(enemy.itemInRange) << "forgotten out of range";
            EXPECT_FALSE(engine::IsInvoking(enemy, "pickupItem"));
        }
        // Removed and stepped once, so that the old stone is gone before the next one is laid in
        // the same place.
        engine::Destroy(pickup);
        alley.Steps(1);
    }
    EXPECT_GE(taken, kItems / 4);
    EXPECT_LE(taken, kItems * 3 / 4);
}

TEST_F(EnemyAITest, APickupThatVanishedBeforeItWasTakenIsIgnored) {
    Alley alley;
    alley.Player({-12.0f, 0.0f, 0.0f});
    EnemyAI& enemy = alley.Enemy({0.0f, 0.0f, 0.0f}, R"("enableAI": false)");
    alley.Steps(1);
    engine::GameObject& item = alley.world.CreateGameObject("Item");
    enemy.ItemInRange(&item);
    enemy.interactWithItem();
    // Both calls are under way before the item disappears: one takes it, the other makes the enemy
    // ready again. The first must then find the item gone and do nothing.
    EXPECT_TRUE(engine::IsInvoking(enemy, "pickupItem"));
    EXPECT_TRUE(engine::IsInvoking(enemy, "Ready"));
    engine::Destroy(item);
    // Twice the 0.2 s a pickup takes, so the scheduled call has surely run.
    alley.Seconds(0.4f);
    EXPECT_FALSE(enemy.Is_Equip);
    EXPECT_EQ(enemy.GetCurrentWeapon(), nullptr);
}

TEST_F(EnemyAITest, TheEdgeWalkAroundAndThePowerButtonReachTheEnemyThroughTheirInterfaces) {
    Alley alley;
    alley.Player({-3.0f, 0.0f, 0.0f});
    // The range of 1.2 differs from the 1.4 of the range test, so the getter below has to return
    // this enemy's own field and not a fixed value.
    EnemyAI& enemy = alley.Enemy({0.0f, 0.0f, 0.0f}, R"("Allow_Cross_Wall_Enemy": true, "attackRangeDistance": 1.2)");
    alley.Steps(2);
    // Looked up by interface and not by class: the callers on the other side need not know
    // EnemyAI.
    auto* walker = enemy.gameObject().GetComponent<IEdgeWalkEnemy>();
    ASSERT_NE(walker, nullptr);
    EXPECT_NEAR(walker->DistanceToPlayer(), enemy.distance, 1e-6f);
    // The enemy starts 3 units away and has had two frames to walk, so a result near zero would
    // mean the distance was not measured yet.
    EXPECT_GT(walker->DistanceToPlayer(), 2.5f);
    EXPECT_FLOAT_EQ(walker->AttackRangeDistance(), 1.2f);
    EXPECT_TRUE(walker->AllowCrossWall());
    EXPECT_EQ(walker->CurrentDirection(), DIRECTION::Right);
    // The setters must write the enemy's own fields, so each is checked against the field or read
    // back through the interface.
    walker->SetEnableAI(false);
    EXPECT_FALSE(enemy.enableAI);
    walker->SetEnemyState(U::WALK);
    EXPECT_EQ(walker->EnemyState(), U::WALK);

    auto* target = enemy.gameObject().GetComponent<IPowerButtonEnemy>();
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->IsDead());
    EXPECT_FALSE(target->IsMeshVisible()) << "no camera sees it";
    enemy.Death();
    EXPECT_TRUE(target->IsDead());
}

}  // namespace
}  // namespace enemy_test
