/*
 * Drives a player fighter's combat through small simulated scenes and checks its state, facing,
 * movement and effect on nearby enemies. Tests build a Street, add the fighter, set PlayerCombat's
 * public fields by hand, then either call a combat method directly or advance the world with
 * Steps. Ten steps make 0.2 s, so one step is 0.02 s, and the step counts are chosen against
 * attack durations on that basis. Right means towards -x throughout, which decides the signs in
 * the position and velocity checks. The edge tests add FakeEnemy components, whose fields supply
 * what combat reads and record what it writes back.
 */
#include <cmath>
#include <vector>

#include "FighterFixture.h"
#include "engine/core/Schema.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/IEdgeWalkEnemy.h"

namespace fighter_test {

// An enemy as far as the edge walk-around sees one.
class FakeEnemy : public engine::Behaviour, public IEdgeWalkEnemy {
    ALLEY_COMPONENT(FakeEnemy, Behaviour)

public:
    // A fixed number the test sets, not measured from positions, so it does not change while the
    // fighter or the enemy moves.
    float distance = 1.0f;
    float attackRangeDistance = 1.4f;
    bool Allow_Cross_Wall_Enemy = true;
    bool enableAI = true;
    UNITSTATE enemyState = UNITSTATE::IDLE;
    DIRECTION currentDirection = DIRECTION::Left;

    float DistanceToPlayer() const override { return distance; }
    float AttackRangeDistance() const override { return attackRangeDistance; }
    bool AllowCrossWall() const override { return Allow_Cross_Wall_Enemy; }
    void SetEnableAI(bool on) override { enableAI = on; }
    UNITSTATE EnemyState() const override { return enemyState; }
    void SetEnemyState(UNITSTATE state) override { enemyState = state; }
    DIRECTION CurrentDirection() const override { return currentDirection; }
};

ALLEY_TYPE(FakeEnemy)
void FakeEnemy::Describe(engine::Schema<FakeEnemy>&) {}

namespace {

using U = UNITSTATE;

class Combat : public FighterTest {
protected:
    // Builds steps that can be told apart: Chain(3) gives triggers Step1, Step2 and Step3,
    // constructed with 5, 6 and 7, each lasting 0.3 s.
    static std::vector<DamageObject> Chain(int steps) {
        std::vector<DamageObject> chain;
        for (int i = 0; i < steps; ++i) {
            DamageObject d(5 + i);
            d.animTrigger = "Step" + std::to_string(i + 1);
            d.duration = 0.3f;
            chain.push_back(d);
        }
        return chain;
    }
};

TEST_F(Combat, ReadyEndsOrContinuesAChain) {
    struct Case {
        const char* name;
        bool comboContinueOnHit;
        bool targetHit;
        int fromStep;
        // Clears the trigger of the second step. The row using it starts from step 0, so that is
        // the slot Ready reaches next.
        bool emptyNext;
        U state;
        int attackNum;
    };
    // With three steps, going on from index 0 gives attackNum 1, and from index 2 it wraps to 0.
    // In the empty-slot row attackNum still moves to 1 although no attack starts.
    const std::vector<Case> cases = {
        {"a step that hit nothing ends the chain", true, false, 0, false, U::IDLE, 0},
        {"a step that hit continues", true, true, 0, false, U::PUNCH, 1},
        {"without the hit rule the queue continues", false, false, 0, false, U::PUNCH, 1},
        {"after the last step the chain wraps to its first", true, true, 2, false, U::PUNCH, 0},
        {"an empty next slot starts nothing and keeps the state", true, true, 0, true, U::PUNCH, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Street s;
        s.Floor();
        s.Fighter();
        PlayerCombat& pc = s.combat();
        pc.PunchCombo = Chain(3);
        if (c.emptyNext) pc.PunchCombo[1].animTrigger.clear();
        pc.comboContinueOnHit = c.comboContinueOnHit;
        pc.attackNum = c.fromStep;
        pc.doAttack(pc.PunchCombo[c.fromStep], U::PUNCH, "Punch");
        // The queue flag and the hit result are set after doAttack, so these are the values in
        // place when stepping begins, whatever starting the attack did to them.
        pc.continuePunchCombo = true;
        pc.targetHit = c.targetHit;
        const float startedAt = pc.lastAttackTime;
        // 16 steps are 0.32 s: the first step's Ready has run, but a follow-up step, also 0.3 s
        // long, is still playing and its state can be checked.
        s.Steps(16);  // past the step's 0.3 s
        EXPECT_EQ(s.state(), c.state);
        EXPECT_EQ(pc.attackNum, c.attackNum);
        EXPECT_FALSE(pc.continuePunchCombo);
        if (c.state == U::IDLE) {
            EXPECT_EQ(pc.lastAttackTime, 0.0f) << "the next press starts from the first step";
        } else if (!c.emptyNext) {
            // The last attack is remembered by address, not as a copy, so the chain must not be
            // resized or replaced between doAttack and this check.
            EXPECT_EQ(pc.lastAttack, &pc.PunchCombo[c.attackNum]);
            EXPECT_GT(pc.lastAttackTime, startedAt);
            EXPECT_EQ(pc.lastAttackInput, "Punch");
        } else {
            EXPECT_EQ(pc.lastAttack, &pc.PunchCombo[c.fromStep]);
            // Together with the 16 steps before, this is 0.72 s, past the 0.6 s at which a second
            // 0.3 s step would have ended. A Ready scheduled for it would have left PUNCH by now.
            s.Steps(20);
            EXPECT_EQ(s.state(), U::PUNCH) << "nothing was scheduled";
        }
    }
}

TEST_F(Combat, ReadyPlaysTheQueuedKickAndGrabChainsInTheirStates) {
    Street s;
    s.Floor();
    s.Fighter();
    PlayerCombat& pc = s.combat();
    pc.KickCombo = Chain(2);
    pc.GRABCOMBO = Chain(2);
    pc.targetHit = true;
    pc.attackNum = 0;
    pc.continueKickCombo = true;
    // Ready is called directly rather than waited for, so no time passes between these checks.
    // From attackNum 0 it plays index 1 of the kick chain.
    pc.Ready();
    EXPECT_EQ(s.state(), U::KICK);
    EXPECT_EQ(pc.lastAttackInput, "Kick");
    EXPECT_EQ(pc.lastAttack, &pc.KickCombo[1]);
    // Put back to 0 because the kick moved it on; the grab chain also starts from its first step.
    pc.attackNum = 0;
    pc.continueGRABCOMBO = true;
    pc.Ready();
    EXPECT_EQ(s.state(), U::GRABCOMBO);
    EXPECT_EQ(pc.lastAttackInput, "GRABCOMBO");
    // The earlier Ready calls used up their queue flags, so this third call finds neither chain
    // waiting, although targetHit was set to true.
    pc.Ready();
    EXPECT_EQ(s.state(), U::IDLE) << "nothing queued: back to ready";
}

TEST_F(Combat, StartingAnAttackStopsTurnsRemembersAndSchedulesReady) {
    Street s;
    s.Floor();
    s.Fighter();
    // Holding the stick gives the fighter a running speed and a facing first, so the stop and the
    // remembered direction below have something to show.
    s.Stick(1.0f, 0.0f);
    s.Steps(10);
    PlayerCombat& pc = s.combat();
    DamageObject jab(7);
    jab.animTrigger = "Jab";
    jab.duration = 0.2f;
    pc.doAttack(jab, U::PUNCH, "Punch");
    EXPECT_EQ(pc.lastAttack, &jab);
    // doAttack writes the attacker into the caller's own record and keeps a pointer to it, so the
    // record has to be a live variable and not a temporary.
    EXPECT_EQ(jab.inflictor.get(), s.fighter);
    EXPECT_EQ(pc.lastAttackDirection, DIRECTION::Right);
    s.Steps(1);
    EXPECT_NEAR(s.body().velocity().x, 0.0f, 1e-4f) << "a grounded fighter stops";
    // With the single step above this makes 11 steps, 0.22 s, just past the jab's 0.2 s.
    s.Steps(10);
    EXPECT_EQ(s.state(), U::IDLE) << "Ready after the record's duration";

    // A forward force pushes along the facing; a jump kick schedules no return.
    DamageObject lunge(3);
    lunge.forwardForce = 4.0f;
    lunge.duration = 5.0f;
    pc.doAttack(lunge, U::JUMPKICK, "Kick");
    s.Steps(2);
    // The speed is negative because the fighter faces Right, which is towards -x.
    EXPECT_LT(s.body().velocity().x, -2.0f);
    EXPECT_FALSE(engine::IsInvoking(pc, "Ready"));

    // The magic kick turns root motion on; the last grab blow ends the protection.
    DamageObject magic;
    magic.animTrigger = "MAGICKICK";
    pc.doAttack(magic, U::MAGICKICK, "MAGICKICK");
    EXPECT_TRUE(s.unit().Player_Animator->applyRootMotion);
    // Set to false by hand so that the true checked below can only come from the grab blow.
    pc.Can_Get_Hit = false;
    DamageObject knock;
    knock.animTrigger = "GRABCOMBOHIT3KNOCK";
    pc.doAttack(knock, U::GRABCOMBO, "GRABCOMBO");
    EXPECT_TRUE(pc.Can_Get_Hit);
}

TEST_F(Combat, ModeThreeAttacksAlwaysFaceRight) {
    Street s(3);
    s.Floor();
    s.Fighter();
    // The stick never turns a boxer; a facing left over from elsewhere is put right.
    s.Stick(-1.0f, 0.0f);
    EXPECT_EQ(s.combat().currentDirection, DIRECTION::Right);
    // Writes the field directly, because the stick cannot produce this facing in mode three.
    s.combat().currentDirection = DIRECTION::Left;
    DamageObject d;
    s.combat().doAttack(d, U::PUNCH, "Punch");
    EXPECT_EQ(s.combat().currentDirection, DIRECTION::Right);
    EXPECT_EQ(s.combat().lastAttackDirection, DIRECTION::Right);
}

TEST_F(Combat, RootMotionMovesTheFighterToWhereTheModelWent) {
    struct Case {
        const char* name;
        bool rootMotion;
        glm::vec3 modelOffset;
        DIRECTION facing;
        glm::vec3 moved;
    };
    // Facing Left negates the whole offset, height included: (-0.3, 0.1, 0.2) moves the fighter by
    // (0.3, -0.1, -0.2).
    const std::vector<Case> cases = {
        {"off", false, {-0.3f, 0.0f, 0.1f}, DIRECTION::Right, {0, 0, 0}},
        {"on, model at rest", true, {0.0f, 0.0f, 0.0f}, DIRECTION::Right, {0, 0, 0}},
        {"on, facing Right", true, {-0.3f, 0.1f, 0.2f}, DIRECTION::Right, {-0.3f, 0.1f, 0.2f}},
        {"on, facing Left", true, {-0.3f, 0.1f, 0.2f}, DIRECTION::Left, {0.3f, -0.1f, -0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Street s;
        s.Fighter({0.0f, 3.0f, 0.0f});
        // There is no floor here and the fighter starts at height 3. A kinematic body does not
        // fall, so any movement measured comes from the model's offset.
        s.body().isKinematic = true;
        s.combat().currentDirection = c.facing;
        s.animator().applyRootMotion = c.rootMotion;
        engine::Transform& model = s.animator().transform();
        model.SetLocalPosition(c.modelOffset);
        const glm::vec3 before = s.position();
        s.Steps(1);
        const glm::vec3 delta = s.position() - before;
        EXPECT_NEAR(glm::distance(delta, c.moved), 0.0f, 1e-5f);
        // Once the offset has been passed to the fighter the model returns to its local origin;
        // otherwise the same offset would be applied again on the next frame. With root motion off
        // it stays where it was put.
        EXPECT_EQ(model.localPosition(), c.rootMotion ? glm::vec3(0.0f) : c.modelOffset);
    }
}

TEST_F(Combat, FacingTargetsAndTurning) {
    Street s;
    s.Floor();
    s.Fighter({2.0f, 0.0f, 0.0f});
    PlayerCombat& pc = s.combat();
    engine::GameObject& target = s.world.CreateGameObject("Target");
    struct Case {
        float targetX;
        DIRECTION facing;
        bool inFront;
    };
    // The fighter stands near x = 2, so a target at 0 is on its Right and one at 4 on its Left. At
    // equal x neither facing counts as in front.
    for (const Case& c : std::vector<Case>{{0.0f, DIRECTION::Right, true}, {0.0f, DIRECTION::Left, false},
                                           {4.0f, DIRECTION::Left, true}, {4.0f, DIRECTION::Right, false},
                                           {2.0f, DIRECTION::Left, false}, {2.0f, DIRECTION::Right, false}}) {
        // "Equal" means the fighter's own x, wherever settling on the floor left it.
        const float x = c.targetX == 2.0f ? s.fighter->transform().position().x : c.targetX;
        // The z of 3 differs from the fighter's, yet the expected answers depend on x alone.
        target.transform().SetPosition({x, 0.0f, 3.0f});
        pc.currentDirection = c.facing;
        EXPECT_EQ(pc.isFacingTarget(&target), c.inFront) << c.targetX << " facing " << Sign(c.facing);
    }
    EXPECT_FALSE(pc.isFacingTarget(nullptr));

    pc.currentDirection = DIRECTION::Right;
    pc.TurnToDir(DIRECTION::Left);
    // The transform's forward runs along z, not x: -1 for Left and +1 for Right.
    EXPECT_NEAR(s.fighter->transform().forward().z, -1.0f, 1e-6f);
    EXPECT_EQ(pc.currentDirection, DIRECTION::Right) << "turning leaves the facing value alone";
    pc.TurnToDir(DIRECTION::Right);
    EXPECT_NEAR(s.fighter->transform().forward().z, 1.0f, 1e-6f);
}

TEST_F(Combat, ThePowerKickDashEndsInTheRunningKickFacingTheEnemy) {
    struct Case {
        float enemyX;
        DIRECTION facingAfter;
    };
    // The fighter faces Right (towards -x) and dashes to a marker at x = -5.
    for (const Case& c : std::vector<Case>{{-6.0f, DIRECTION::Right}, {-4.0f, DIRECTION::Left}}) {
        SCOPED_TRACE(c.enemyX);
        Street s;
        s.Floor();
        s.Fighter();
        PlayerCombat& pc = s.combat();
        pc.RunningKick.animTrigger = "RunningKick";
        engine::GameObject& enemy = s.world.CreateGameObject("Enemy");
        enemy.transform().SetPosition({c.enemyX, 0.0f, 0.0f});
        engine::GameObject& marker = s.world.CreateGameObject("Pos_For_Running_Kick");
        marker.transform().SetPosition({-5.0f, 0.0f, 0.0f});
        pc.Enemy_Selected = &enemy;
        pc.Dest_Pos = &marker;
        pc.IS_Allow_Move = true;
        s.Steps(1);
        EXPECT_NEAR(s.position().x, -2.0f, 0.05f) << "two units a frame";
        EXPECT_TRUE(pc.IS_Allow_Move);
        // The first step went from 0 to about -2. Two more cover the remaining three units,
        // reaching the marker and starting the kick.
        s.Steps(2);
        EXPECT_FALSE(pc.IS_Allow_Move);
        EXPECT_NEAR(s.position().x, -5.0f, 0.2f);
        EXPECT_EQ(pc.currentDirection, c.facingAfter);
        EXPECT_EQ(pc.is_DirectionChanged, c.facingAfter == DIRECTION::Left);
        EXPECT_EQ(s.state(), U::ATTACK);
        EXPECT_EQ(pc.lastAttack, &pc.RunningKick);
        EXPECT_EQ(pc.lastAttackInput, "Kick");
        EXPECT_FALSE(pc.Enemy_Selected);
    }
}

TEST_F(Combat, LevelStylesShowTheirHandModels) {
    Street s;
    s.Floor();
    s.Fighter();
    PlayerCombat& pc = s.combat();
    engine::GameObject& sword = s.world.CreateGameObject("Sword", &s.fighter->transform());
    engine::GameObject& bat = s.world.CreateGameObject("Bat", &s.fighter->transform());
    engine::GameObject& gun = s.world.CreateGameObject("Gun", &s.fighter->transform());
    // The models start hidden, so each one seen active below was switched on by the style change.
    for (engine::GameObject* g : {&sword, &bat, &gun}) g->SetActive(false);
    pc.SwordInHand = &sword;
    pc.BaseBallBatInHand = &bat;
    pc.GunInHand = &gun;
    pc.GunAnimator = s.animator().controller();

    pc.Switch_COntrols(Level_Type::Fighting);
    EXPECT_FALSE(sword.activeSelf() || bat.activeSelf() || gun.activeSelf());
    pc.Switch_COntrols(Level_Type::Sword);
    EXPECT_TRUE(sword.activeSelf());
    pc.Switch_COntrols(Level_Type::BaseBallBat);
    EXPECT_TRUE(bat.activeSelf());
    pc.Switch_COntrols(Level_Type::Shooting);
    EXPECT_TRUE(gun.activeSelf());
    EXPECT_EQ(s.animator().controller(), pc.GunAnimator);
}

class EdgeWalk : public FighterTest {
protected:
    // Takes the distance as the absolute x, which is right only for a fighter standing at x = 0.
    // Call it before KnockIntoEdge, so that the enemy is there when the edge is touched.
    static FakeEnemy& Enemy(Street& s, float x, DIRECTION facing) {
        engine::GameObject& go = s.world.CreateGameObject("Thug");
        go.SetTag("Enemy");
        go.transform().SetPosition({x, 0.0f, 0.0f});
        auto& e = go.AddComponent<FakeEnemy>();
        e.currentDirection = facing;
        e.distance = std::abs(x);
        return e;
    }
    // Knocks the fighter into an "areaRestrict" volume just behind it.
    static void KnockIntoEdge(Street& s) {
        engine::GameObject& edge = s.Box("START COLLIDER", {1.0f, 1.0f, 0.0f}, {0.4f, 2.0f, 4.0f});
        edge.SetTag("areaRestrict");
        // A trigger reports the overlap without blocking, so the fighter can slide into the
        // volume.
        edge.GetComponent<engine::BoxCollider>()->isTrigger = true;
        // The state is set before the push, so the fighter is already knocked down when it enters
        // the volume. At speed 4, ten steps carry it at most about 0.8 units towards +x.
        s.unit().SetState(U::KNOCKDOWN);
        s.body().SetVelocity({4.0f, 0.0f, 0.0f});
        s.Steps(10);
        s.body().SetVelocity(glm::vec3(0.0f));
        s.Steps(1);
    }
};

TEST_F(EdgeWalk, AKnockDownAgainstTheEdgeWalksTheOnlyEnemyAroundThePlayer) {
    Street s;
    s.Floor();
    s.Fighter();
    FakeEnemy& thug = Enemy(s, -1.0f, DIRECTION::Right);
    KnockIntoEdge(s);
    PlayerCombat& pc = s.combat();
    // At distance 1.0 the enemy is inside the reach of 1.4 + 0.5 = 1.9.
    ASSERT_EQ(pc.Enemy_Near_Player.get(), &thug.gameObject());
    EXPECT_FALSE(thug.enableAI);
    EXPECT_EQ(thug.enemyState, U::WALK);
    EXPECT_TRUE(pc.Move_Towards_Front) << "same facing: walked to the front marker";
    EXPECT_FALSE(pc.Move_Towards_Back);

    const glm::vec3 goal = s.unit().Front_Wall_Pos->transform().position();
    const float before = glm::distance(thug.transform().position(), goal);
    s.Steps(10);
    EXPECT_NEAR(before - glm::distance(thug.transform().position(), goal), pc.speed * 0.2f, 1e-3f) << "speed x frame time";
    // The cap of 1000 steps, 20 s of game time, lets the test fail instead of hanging if the enemy
    // never arrives.
    for (int i = 0; i < 1000 && pc.Move_Towards_Front; ++i) s.Steps(1);
    EXPECT_LT(glm::distance(thug.transform().position(), s.unit().Front_Wall_Pos->transform().position()), 0.2f);
    s.Steps(2);
    EXPECT_TRUE(thug.enableAI) << "AI back on shortly after arriving";
    EXPECT_FALSE(pc.Enemy_Near_Player);
}

TEST_F(EdgeWalk, NoWalkAroundWithTwoEnemiesOrOneThatMayNotCross) {
    {
        Street s;
        s.Floor();
        s.Fighter();
        FakeEnemy& a = Enemy(s, -1.0f, DIRECTION::Right);
        // This second enemy is at distance 6, well out of reach, but its presence is enough to
        // stop the walk. The first one alone would qualify, as in the test above.
        Enemy(s, -6.0f, DIRECTION::Right);
        KnockIntoEdge(s);
        EXPECT_FALSE(s.combat().Enemy_Near_Player);
        EXPECT_TRUE(a.enableAI);
    }
    {
        Street s;
        s.Floor();
        s.Fighter();
        FakeEnemy& a = Enemy(s, -1.0f, DIRECTION::Left);
        a.Allow_Cross_Wall_Enemy = false;
        KnockIntoEdge(s);
        EXPECT_TRUE(a.enableAI);
        EXPECT_EQ(a.enemyState, U::IDLE);
        EXPECT_FALSE(s.combat().Move_Towards_Front || s.combat().Move_Towards_Back);
    }
    {
        Street s;
        s.Floor();
        s.Fighter();
        FakeEnemy& far = Enemy(s, -3.0f, DIRECTION::Left);
        KnockIntoEdge(s);
        EXPECT_FALSE(s.combat().Enemy_Near_Player) << "out of reach: attack range 1.4 + offset 0.5";
        EXPECT_TRUE(far.enableAI);
    }
}

TEST_F(EdgeWalk, ABlowSendsTheAttackingEnemyWhenNoneFacesThePlayersWay) {
    struct Case {
        const char* name;
        DIRECTION secondFacing;
        U nearState;
        bool sent;
    };
    // The player faces Right. The near enemy is sent only if it is attacking and the second enemy
    // does not also face Right.
    for (const Case& c : std::vector<Case>{{"both face the player, the near one attacks", DIRECTION::Left, U::ATTACK, true},
                                           {"one faces the player's way", DIRECTION::Right, U::ATTACK, false},
                                           {"the near one is not attacking", DIRECTION::Left, U::IDLE, false}}) {
        SCOPED_TRACE(c.name);
        Street s;
        s.Floor();
        s.Fighter();
        FakeEnemy& nearOne = Enemy(s, -1.0f, DIRECTION::Left);
        nearOne.enemyState = c.nearState;
        Enemy(s, 4.0f, c.secondFacing);
        s.unit().SetState(U::HIT);
        // Called directly, with no edge volume and no steps, so the checks see only what this one
        // call decided.
        s.combat().Move_Enemy_Both_Sides();
        EXPECT_EQ(!nearOne.enableAI, c.sent);
        EXPECT_EQ(s.combat().Move_Towards_Back, c.sent) << "opposite facings: walked behind the player";
    }
}

}  // namespace
}  // namespace fighter_test
