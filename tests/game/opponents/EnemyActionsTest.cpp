// The enemy body: set-up, names and variation, walking and facing, root motion, the
// attack list and its hit check, the weapon throw and the dropped knife, the destroyed
// event.
#include <cmath>
#include <set>

#include "engine/core/Asset.h"
#include "engine/physics/MeshCollider.h"
#include "game/combat/PlayerMovement.h"
#include "game/opponents/TextAsset.h"
#include "tests/game/opponents/EnemyBodyFixture.h"

namespace enemy_body_test {
namespace {

using U = UNITSTATE;

// Three blows told apart by trigger, damage and duration, each with a box one unit ahead.
const char* kThreeAttacks = R"("AttackList": [
    {"animTrigger": "Punch", "damage": 1, "duration": 0.3, "CollSize": 1, "collDistance": 1, "collHeight": 1},
    {"animTrigger": "Kick", "damage": 2, "duration": 0.5, "CollSize": 1, "collDistance": 1, "collHeight": 1},
    {"animTrigger": "Hook", "damage": 3, "duration": 0.7, "CollSize": 1, "collDistance": 1, "collHeight": 1}])";

// Adds extra blow receivers to the fixture, so a test can see which bodies a hit check finds. The
// tests call the body's operations directly and run frames only where physics or a timer has to
// act; a frame is 0.02 s.
class EnemyActionsTest : public EnemyBodyTest {
protected:
    // A blow receiver on the "Player" layer that is not the player.
    BlowRecorder& Receiver(const std::string& name, const glm::vec3& position, const char* layer = "Player") {
        engine::GameObject& go = world.CreateGameObject(name);
        go.SetLayer(engine::Layers::NameToLayer(layer));
        go.transform().SetPosition(position);
        // The capsule has the same size as the fixture's enemies: centre 0.9 and height 1.8 put
        // its feet on the object's position, and it reaches 0.3 to each side. Expected hits have
        // to allow for that radius.
        auto& body = go.AddComponent<engine::CapsuleCollider>();
        body.center = {0.0f, 0.9f, 0.0f};
        body.radius = 0.3f;
        body.height = 1.8f;
        return go.AddComponent<BlowRecorder>();
    }
};

// OnStart is called by hand, so its results can be read before a frame has run. The masks are
// unions of layer bits: the player's bit is in all three cases, and each switch adds one more.
TEST_F(EnemyActionsTest, StartFindsThePlayerAndItsMovePositionAndSetsTheBlockableStatesAndHitLayers) {
    engine::GameObject& hero = Player({-3.0f, 0.0f, 0.0f});
    engine::GameObject& marker = world.CreateGameObject("MovePosition");
    hero.GetComponent<UnitState>()->move_Position = &marker;
    const uint32_t playerLayer = engine::Layers::GetMask({"Player"});
    const uint32_t enemyLayer = engine::Layers::GetMask({"Enemy"});
    const uint32_t propLayer = engine::Layers::GetMask({"DestroyableObject"});
    struct Case {
        const char* fields;
        uint32_t mask;
        bool blocksDuringAttack;
    };
    for (const Case& c : {Case{R"("canHitEnemies": false)", playerLayer, false},
                          Case{R"("canHitEnemies": true)", playerLayer | enemyLayer, false},
                          Case{R"("canHitDestroyableObjects": true, "canDefendDuringAttack": true)", playerLayer | propLayer, true}}) {
        SCOPED_TRACE(c.fields);
        BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f}, c.fields);
        e.OnStart();
        EXPECT_EQ(e.target.get(), &hero);
        EXPECT_EQ(e.min_Move_Pos_Obj.get(), &marker);
        EXPECT_EQ(e.HitLayerMask.value, c.mask);
        const auto& blockable = e.defendableStates;
        // Counting, rather than searching, also catches ATTACK being added twice.
        EXPECT_EQ(std::count(blockable.begin(), blockable.end(), U::ATTACK), c.blocksDuringAttack ? 1 : 0);
    }

    engine::GameObject& other = world.CreateGameObject("Decoy");
    // The player is still in the world here, so a search that ignored an existing target would
    // replace the decoy with the hero.
    BodyProbe& aimed = Enemy({0.0f, 0.0f, 0.0f});
    aimed.target = &other;
    aimed.OnStart();
    EXPECT_EQ(aimed.target.get(), &other) << "a target set in the scene stays";
}

TEST_F(EnemyActionsTest, TheBodyStartsWithTheDefaultsOfItsStateLists) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
    // The vectors are compared whole, so a state added, removed or moved in these lists fails
    // here. Movement, hits and blocking depend on these lists.
    EXPECT_EQ(e.NoMovementStates, (std::vector<U>{U::DEATH, U::ATTACK, U::DEFEND, U::GROUNDHIT, U::HIT, U::KNOCKDOWNGROUNDED, U::STANDUP}));
    EXPECT_EQ(e.HitableStates, (std::vector<U>{U::ATTACK, U::DEFEND, U::HIT, U::IDLE, U::KICK, U::PUNCH, U::STANDUP, U::WALK}));
    EXPECT_EQ(e.defendableStates, (std::vector<U>{U::IDLE, U::WALK, U::DEFEND}));
    EXPECT_EQ(static_cast<int>(e.currentDirection), 0) << "no facing until the first turn";
    EXPECT_EQ(e.KnockDownHits, 6);
    EXPECT_FLOAT_EQ(e.hitKnockDownResetTime, 2.0f);
}

TEST_F(EnemyActionsTest, ARandomNameIsANonEmptyLineOfTheList) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(e.GetRandomName(), "") << "no list";
    auto list = std::make_shared<TextAsset>();
    e.enemyNamesList = list;
    // Splitting this text gives nothing but empty lines, so the draw has no candidates and must
    // return an empty string instead of indexing an empty list.
    list->text = "\n\r\n\r";
    EXPECT_EQ(e.GetRandomName(), "") << "only empty lines";

    // Mixes three kinds of line break. A splitter that knows just one of them would leave a stray
    // carriage return on a name or offer an empty line, and the set below would then differ.
    list->text = "Vito\n\rBruno\r\n\nTony\n";
    std::set<std::string> drawn;
    // With even draws, the chance that 60 of them miss one of three names is below one in a
    // billion, and the fixture's fixed seed makes the run repeatable.
    for (int i = 0; i < 60; ++i) drawn.insert(e.GetRandomName());
    EXPECT_EQ(drawn, (std::set<std::string>{"Vito", "Bruno", "Tony"}));

    // The shipped list, through its resource name, at start.
    BodyProbe& named = Enemy({0.0f, 0.0f, 0.0f}, R"("pickARandomName": true, "enemyNamesList": "@text/enemy_names")");
    named.OnStart();
    EXPECT_FALSE(named.enemyName.empty());
    // Looks the name up in the list's own text instead of expecting a certain name, so the shipped
    // list can be edited without touching this test.
    EXPECT_NE(named.enemyNamesList->text.find(named.enemyName), std::string::npos);
}

TEST_F(EnemyActionsTest, RandomValuesScaleEachTuningValueByItsOwnFactorInItsRange) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
    struct Field {
        float EnemyActions::*member;
        float low, high;
    };
    const std::vector<Field> fields{{&EnemyActions::walkSpeed, 0.8f, 1.2f},        {&EnemyActions::walkBackwardSpeed, 0.8f, 1.2f},
                                    {&EnemyActions::KnockdownUpForce, 0.8f, 1.2f}, {&EnemyActions::attackInterval, 0.7f, 1.5f},
                                    {&EnemyActions::KnockdownTimeout, 0.7f, 1.5f}, {&EnemyActions::KnockbackForce, 0.7f, 1.5f}};
    std::set<float> factors;
    for (int round = 0; round < 40; ++round) {
        // SetRandomValues multiplies the fields in place, so they are reset before each round;
        // otherwise the factors would compound and leave their ranges. Starting from 2 makes the
        // division below give the factor back exactly.
        for (const Field& f : fields) e.*f.member = 2.0f;
        e.SetRandomValues();
        for (const Field& f : fields) {
            const float factor = e.*f.member / 2.0f;
            EXPECT_GE(factor, f.low);
            EXPECT_LE(factor, f.high);
            factors.insert(factor);
        }
    }
    // 40 rounds of 6 fields give 240 factors. One factor shared by a whole round would give at
    // most 40 different values, and one per range at most 80, so more than 200 proves separate
    // draws with room for a few equal floats.
    EXPECT_GT(factors.size(), 200u) << "each value draws its own factor";
}

TEST_F(EnemyActionsTest, VelocityRequestsStopTheBodyInNoMovementStatesAndReachItAtTheNextPhysicsStep) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
    // Lets the body settle on the floor before its vertical speed is used in the expected value.
    Steps(3);
    e.enemyState = U::WALK;
    e.Move({1.0f, 0.0f, 0.5f}, 2.0f);
    EXPECT_TRUE(e.updateVelocity);
    EXPECT_FLOAT_EQ(e.fixedVelocity.x, 2.0f);
    EXPECT_FLOAT_EQ(e.fixedVelocity.z, 1.0f);
    // Move sets the ground speed but carries the fall on: the vertical part is the present speed
    // plus one step of gravity, 9.81 x 0.02 = 0.196 downwards. Writing zero here would hold a
    // falling enemy in the air.
    EXPECT_NEAR(e.fixedVelocity.y, e.rb->velocity().y - 9.81f * 0.02f, 1e-4f);
    // The physics step consumes the request: it hands fixedVelocity to the rigidbody and clears
    // updateVelocity, so one request is not applied again on later steps.
    Steps(1);
    EXPECT_FALSE(e.updateVelocity);
    EXPECT_NEAR(e.rb->velocity().x, 2.0f, 0.02f);

    // In these states the request is replaced by a full stop, vertical part included, rather than
    // ignored. An ignored request would leave the walking velocity of the step before in place.
    for (U state : e.NoMovementStates) {
        e.enemyState = state;
        e.Move({1.0f, 0.0f, 0.5f}, 2.0f);
        EXPECT_EQ(e.fixedVelocity, glm::vec3(0.0f)) << static_cast<int>(state);
    }
    // The loop leaves the body in STANDUP, the last state of the list, where Move has just been
    // refused. SetVelocity has no such gate, so callers must judge the state themselves.
    e.SetVelocity({0.0f, 5.0f, 0.0f});
    EXPECT_EQ(e.fixedVelocity, glm::vec3(0.0f, 5.0f, 0.0f)) << "an exact velocity is pending whatever the state";
}

TEST_F(EnemyActionsTest, FacingTurnsTowardsTheTargetAtTheTurningRateAndSnapsOnRequest) {
    // The street's directions are easy to get backwards: a target on +x means DIRECTION::Left,
    // whose model looks along -z, while Right belongs to -x and looks along +z.
    engine::GameObject& hero = Player({3.0f, 0.0f, 0.0f});
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
    Steps(1);
    e.TurnToDir(DIRECTION::Right);
    EXPECT_NEAR(e.transform().forward().z, 1.0f, 1e-4f) << "facing Right looks along +z";

    // LookAtTarget sets the facing field at once but turns the model gradually, so the two
    // disagree for several frames. Code that needs the side should read the field, not the model's
    // rotation.
    e.LookAtTarget(&hero);
    EXPECT_EQ(e.currentDirection, DIRECTION::Left);
    EXPECT_EQ(e.animator->currentDirection, DIRECTION::Left);
    const glm::vec3 f = e.transform().forward();
    // 15 x 0.02 = 0.3 rad for one call. The absolute x accepts a turn either way round, since both
    // are equally short for a half turn.
    EXPECT_NEAR(std::atan2(std::abs(f.x), f.z), 15.0f * 0.02f, 1e-3f) << "one frame turns rotationSpeed x frame time";
    // The half turn of 3.14 rad at 0.3 rad a call takes 11 calls, so 13 in all reach the end and
    // also show that the turn does not overshoot.
    for (int i = 0; i < 12; ++i) e.LookAtTarget(&hero);
    EXPECT_NEAR(e.transform().forward().z, -1.0f, 1e-4f);

    e.TurnToDir(DIRECTION::Right);
    EXPECT_NEAR(e.transform().forward().z, 1.0f, 1e-4f);
    EXPECT_EQ(e.currentDirection, DIRECTION::Left) << "snapping the model leaves the facing field alone";
    e.TurnToDir(DIRECTION::Up);
    EXPECT_NEAR(e.transform().forward().z, 1.0f, 1e-4f) << "only Left and Right turn";
    // A null target must leave the facing as it was.
    e.LookAtTarget(nullptr);
    EXPECT_EQ(e.currentDirection, DIRECTION::Left);
}

TEST_F(EnemyActionsTest, WalkingApproachesKeepsTheDeadBandOrBacksOffAlongTheStreetOnly) {
    Player({0.0f, 0.0f, 0.0f});
    enum class Walk { Advance, Stand, BackOff };
    struct Case {
        float distance;
        Walk walk;
    };
    // WalkTo(3, 1): advance from 3 on, stand between 2 and 3, back off at 2 and closer.
    for (const Case& c : {Case{5.0f, Walk::Advance}, Case{3.0f, Walk::Advance}, Case{2.5f, Walk::Stand},
                          Case{2.0f, Walk::BackOff}, Case{1.9f, Walk::BackOff}}) {
        SCOPED_TRACE(c.distance);
        // The depth offset of 0.4 makes the difference between the walks visible: an advance has
        // to close it, backing off must not touch it.
        BodyProbe& e = Enemy({c.distance, 0.0f, 0.4f});
        e.OnStart();
        Steps(2);
        // WalkTo takes the distance from this field instead of measuring it. The probe makes no
        // decisions that would fill it, so the test has to.
        e.distance = c.distance;
        e.WalkTo(3.0f, 1.0f);
        EXPECT_EQ(e.enemyState, U::WALK);
        EXPECT_TRUE(e.updateVelocity);
        const glm::vec2 ground{e.fixedVelocity.x, e.fixedVelocity.z};
        switch (c.walk) {
            case Walk::Advance:
                // The length of the ground velocity is compared, not its x part: walking
                // diagonally must not be faster than walking straight.
                EXPECT_NEAR(glm::length(ground), e.walkSpeed, 1e-3f);
                EXPECT_LT(ground.x, 0.0f);
                EXPECT_LT(ground.y, 0.0f) << "approaching closes the depth gap too";
                break;
            case Walk::Stand:
                EXPECT_EQ(ground, glm::vec2(0.0f));
                // The state stays WALK while the enemy stands, so it is this zero that tells the
                // animator there is no movement.
                EXPECT_FLOAT_EQ(AnimatorOf(e).GetFloat("MovementSpeed"), 0.0f);
                break;
            case Walk::BackOff:
                EXPECT_NEAR(ground.x, e.walkBackwardSpeed, 1e-3f);
                EXPECT_FLOAT_EQ(ground.y, 0.0f) << "backing off moves along x only";
                break;
        }
        // Removes the enemy before the next case puts another one on nearly the same spot, where
        // the two bodies would push each other.
        world.Destroy(&e.gameObject());
        Steps(1);
    }
}

TEST_F(EnemyActionsTest, WalkingStandsAtACliffOrAWallInsteadOfAdvancing) {
    Player({0.0f, 0.0f, 0.0f});
    BodyProbe& e = Enemy({5.0f, 0.0f, 0.0f}, R"("lookaheadDistance": 0.5)");
    e.OnStart();
    engine::GameObject& wall = world.CreateGameObject("Wall");
    wall.SetLayer(engine::Layers::NameToLayer("Environment"));
    // The wall's near face is at 4.4 + 0.1 = 4.5. The enemy's capsule ends at 5 - 0.3 = 4.7,
    // leaving a gap of 0.2, so the wall is within reach of the 0.5 look-ahead without touching the
    // body.
    wall.transform().SetPosition({4.4f, 1.0f, 0.0f});
    wall.AddComponent<engine::BoxCollider>().size = {0.2f, 2.0f, 4.0f};
    Steps(2);
    // 5 is far beyond the 1.4 asked for, so without the wall this call would advance; the zero
    // velocity below can come from the obstacle alone.
    e.distance = 5.0f;
    e.WalkTo(1.4f, 0.0f);
    EXPECT_TRUE(e.wallspotted);
    EXPECT_EQ(glm::vec2(e.fixedVelocity.x, e.fixedVelocity.z), glm::vec2(0.0f));

    e.transform().SetPosition({-39.5f, 0.0f, 0.0f});  // the floor ends at -40: ahead (towards -x) is a drop
    Steps(1);
    // The target must stay on the -x side, or the enemy would walk away from the edge and find
    // floor ahead. The distance field still says 5, which keeps WalkTo advancing.
    e.target->transform().SetPosition({-45.0f, 0.0f, 0.0f});
    e.WalkTo(1.4f, 0.0f);
    EXPECT_TRUE(e.cliffSpotted);
    EXPECT_EQ(glm::vec2(e.fixedVelocity.x, e.fixedVelocity.z), glm::vec2(0.0f));
    // The switch must also clear the flag left by the call before, not merely let the walk
    // through.
    e.ignoreCliffs = true;
    e.WalkTo(1.4f, 0.0f);
    EXPECT_FALSE(e.cliffSpotted);
    EXPECT_LT(e.fixedVelocity.x, 0.0f);
}

TEST_F(EnemyActionsTest, RootMotionOfTheModelMovesTheEnemyAlongItsFacing) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
    Steps(1);
    engine::GameObject& model = *e.GFX;
    // Facing Right means travel towards -x, so 0.5 along the model's own x becomes -0.5 for the
    // enemy in the world.
    e.currentDirection = DIRECTION::Right;
    model.transform().SetLocalPosition({0.5f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(model.transform().localPosition().x, 0.5f, 1e-5f) << "root motion off: nothing is folded";

    // The 0.5 offset is still on the model from the first half. With root motion on, the next
    // frame moves it to the enemy's own position and zeroes the model; without the zeroing the
    // same offset would be added again in each frame.
    AnimatorOf(e).applyRootMotion = true;
    const float before = e.transform().position().x;
    Steps(1);
    EXPECT_EQ(model.transform().localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(e.transform().position().x, before - 0.5f, 0.02f);
}

TEST_F(EnemyActionsTest, AttacksCycleZeroOneTwoZeroEachApplyingItsOwnRecordAndReadyAfterItsOwnDuration) {
    Player({-1.0f, 0.0f, 0.0f});
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f}, kThreeAttacks);
    e.OnStart();
    Steps(2);
    struct Expect {
        const char* trigger;
        int damage;
        float duration;
    };
    const std::vector<Expect> order{{"Punch", 1, 0.3f}, {"Kick", 2, 0.5f}, {"Hook", 3, 0.7f}, {"Punch", 1, 0.3f}};
    // The fourth pass shows the wrap. AttackCounter holds the index of the next attack, not of the
    // running one: it reads 1 after Punch, 2 after Kick and 0 after Hook.
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i].trigger);
        // The recording controller keeps a trigger set until it is reset, so a Punch or Idle left
        // from an earlier pass would satisfy the checks below.
        ClearTriggers(e);
        const float started = engine::Time::time();
        e.ATTACK();
        EXPECT_EQ(e.enemyState, U::ATTACK);
        EXPECT_TRUE(Fired(e, order[i].trigger));
        // lastAttack points at the record inside AttackList, not at a copy. Anything that makes
        // the vector reallocate while an attack is in use would leave it dangling.
        EXPECT_EQ(e.lastAttack, &e.AttackList[i % 3]);
        EXPECT_EQ(e.lastAttack->inflictor.get(), &e.gameObject());
        EXPECT_FLOAT_EQ(e.lastAttackTime, started);
        EXPECT_EQ(e.AttackCounter, static_cast<int>((i + 1) % 3));
        e.CheckForHit();
        ASSERT_EQ(recorder->blows.size(), i + 1);
        EXPECT_EQ(recorder->blows.back().damage, order[i].damage);
        EXPECT_EQ(recorder->blows.back().inflictor.get(), &e.gameObject());
        ASSERT_TRUE(StepUntil([&] { return e.enemyState == U::IDLE; }, 2.0f));
        // Tolerates one frame of 0.02 s plus rounding, because the timer can end only on a frame.
        EXPECT_NEAR(engine::Time::time() - started, order[i].duration, 0.021f);
        EXPECT_TRUE(Fired(e, "Idle"));
    }
}

TEST_F(EnemyActionsTest, ARandomPickStaysInTheListAndLeavesTheCounterWhereItFell) {
    Player({-1.0f, 0.0f, 0.0f});
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f}, std::string(kThreeAttacks) + R"(, "PickRandomAttack": true)");
    e.OnStart();
    std::set<int> picked;
    for (int i = 0; i < 30; ++i) {
        e.ATTACK();
        const int index = static_cast<int>(e.lastAttack - e.AttackList.data());
        // In random mode the counter is left on the picked index, whereas the cycling mode moves
        // it on to the next one.
        EXPECT_EQ(index, e.AttackCounter);
        picked.insert(index);
        // Ends the attack by hand instead of waiting for its duration, so 30 picks need no frames
        // at all.
        e.Ready();
    }
    EXPECT_EQ(picked, (std::set<int>{0, 1, 2}));
}

TEST_F(EnemyActionsTest, AnAttackWithNoListOrAgainstAJumpingPlayerDoesNotStart) {
    engine::GameObject& hero = Player({-1.0f, 0.0f, 0.0f});
    auto& movement = hero.AddComponent<PlayerMovement>();
    // The component serves just as a holder of jumpInProgress. Disabled, its own updates cannot
    // change the flag the test sets.
    movement.SetEnabled(false);
    BodyProbe& empty = Enemy({0.0f, 0.0f, 0.0f});
    empty.OnStart();
    empty.ATTACK();
    EXPECT_EQ(empty.enemyState, U::IDLE);
    EXPECT_EQ(empty.lastAttack, nullptr);

    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f}, kThreeAttacks);
    e.OnStart();
    // The refused ATTACK below and the accepted one after it both start from this bad index; the
    // Punch at the end shows that it fell back to 0 without reading past the three records.
    e.AttackCounter = 7;  // out of the list: starts again at the first
    movement.jumpInProgress = true;
    e.ATTACK();
    EXPECT_EQ(e.enemyState, U::IDLE);
    EXPECT_FALSE(Fired(e, "Punch"));
    e.AttackPlayerAirborne = true;
    e.ATTACK();
    EXPECT_EQ(e.enemyState, U::ATTACK);
    EXPECT_TRUE(Fired(e, "Punch"));
}

TEST_F(EnemyActionsTest, AnAttackStartedTooCloseKnocksDownUntilTheNextReady) {
    struct Case {
        float playerX;
        bool knocks;
    };
    // The limit is 1.0: a player 0.8 away is too close and gets knocked down, one 1.2 away takes a
    // plain blow.
    for (const Case& c : {Case{-0.8f, true}, Case{-1.2f, false}}) {
        SCOPED_TRACE(c.playerX);
        engine::GameObject& hero = Player({c.playerX, 0.0f, 0.0f});
        BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f}, std::string(kThreeAttacks) + R"(, "Min_Distance_For_KnockDown": 1.0)");
        e.OnStart();
        Steps(2);
        e.ATTACK();
        // Hard_Knockdown remembers that the enemy itself put knockDown on the record. Ready needs
        // this to know whether to take the flag off again, as the record is shared by later uses
        // of the same attack.
        EXPECT_EQ(e.Hard_Knockdown, c.knocks);
        e.CheckForHit();
        ASSERT_EQ(recorder->blows.size(), 1u);
        EXPECT_EQ(recorder->blows[0].knockDown, c.knocks);
        EXPECT_TRUE(StepUntil([&] { return e.enemyState == U::IDLE; }, 1.0f));
        EXPECT_FALSE(e.AttackList[0].knockDown) << "the record is plain again after Ready";
        EXPECT_FALSE(e.Hard_Knockdown);
        // Both go before the next case, since OnStart would otherwise have two players in the
        // street to choose from.
        world.Destroy(&hero);
        world.Destroy(&e.gameObject());
        Steps(1);
    }

    // A record that knocks down by itself is left alone.
    Player({-0.8f, 0.0f, 0.0f});
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f}, std::string(kThreeAttacks) + R"(, "Min_Distance_For_KnockDown": 1.0)");
    e.OnStart();
    // The record already knocks down, so starting close must not claim the flag. If Hard_Knockdown
    // were set here too, Ready would strip the record of its own setting after the first use.
    e.AttackList[0].knockDown = true;
    e.ATTACK();
    EXPECT_FALSE(e.Hard_Knockdown);
    e.Ready();
    EXPECT_TRUE(e.AttackList[0].knockDown);
}

TEST_F(EnemyActionsTest, AKnockDownFlagSetByAReceiverStaysOnTheAttackersRecordForLaterUses) {
    Player({-1.0f, 0.0f, 0.0f});
    recorder->flagKnockDown = true;
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f}, R"("AttackList": [
        {"animTrigger": "Punch", "damage": 1, "duration": 0.3, "CollSize": 1, "collDistance": 1, "collHeight": 1}])");
    e.OnStart();
    Steps(2);
    e.ATTACK();
    e.CheckForHit();
    // The recorder copies the record before it sets the flag, so its first copy is plain. The
    // receiver gets a reference to the attacker's record, which is how the change reaches
    // AttackList.
    EXPECT_FALSE(recorder->blows[0].knockDown);
    EXPECT_TRUE(e.AttackList[0].knockDown);
    e.Ready();
    EXPECT_TRUE(e.AttackList[0].knockDown) << "Ready only undoes the enemy's own close-range flag";
    // The list has one entry, so the counter wraps and this attack uses the record that was just
    // flagged.
    e.ATTACK();
    e.CheckForHit();
    EXPECT_TRUE(recorder->blows[1].knockDown);
}

TEST_F(EnemyActionsTest, TheHitCheckStrikesEveryReceiverInTheBoxAheadButNeverTheAttacker) {
    Player({-5.0f, 0.0f, 3.0f});
    struct Spot {
        const char* name;
        glm::vec3 position;
        bool struck;
    };
    // Bodies are 0.3 wide to each side. The one at depth 0.8 begins at 0.5 and is struck; the one
    // at depth 1.5 begins at 1.2 and is missed, so the side of the box lies between. The roof case
    // shows that the box is limited in height as well.
    const std::vector<Spot> spots{{"ahead", {-1.0f, 0.0f, 0.0f}, true},         {"ahead, depth 0.8", {-1.2f, 0.0f, 0.8f}, true},
                                  {"ahead, depth 1.5", {-1.0f, 0.0f, 1.5f}, false}, {"behind", {1.0f, 0.0f, 0.0f}, false},
                                  {"too far", {-2.5f, 0.0f, 0.0f}, false},          {"on a roof", {-1.0f, 3.0f, 0.0f}, false}};
    std::vector<BlowRecorder*> receivers;
    for (const Spot& s : spots) receivers.push_back(&Receiver(s.name, s.position));
    BlowRecorder& prop = Receiver("crate", {-1.0f, 0.0f, -0.3f}, "DestroyableObject");
    BodyProbe& other = Enemy({-0.9f, 0.0f, 0.3f}, "", "Other");
    // canHitEnemies puts the attacker's own layer into the mask too, so the layer filter cannot
    // spare it; the unchanged 100 hit points below check that it is left out by identity.
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f}, std::string(kThreeAttacks) + R"(, "canHitEnemies": true)");
    e.OnStart();
    other.OnStart();
    e.currentDirection = DIRECTION::Right;
    Steps(2);
    e.ATTACK();
    // Set again after ATTACK, so the side of the box in this check rests on the field and not on
    // what the attack did to the facing.
    e.currentDirection = DIRECTION::Right;
    const int otherHp = Hp(other);
    e.CheckForHit();
    for (size_t i = 0; i < spots.size(); ++i) {
        EXPECT_EQ(receivers[i]->blows.size(), spots[i].struck ? 1u : 0u) << spots[i].name;
    }
    EXPECT_TRUE(prop.blows.empty()) << "props only with canHitDestroyableObjects";
    EXPECT_EQ(Hp(other), otherHp - 1) << "another enemy with canHitEnemies";
    EXPECT_EQ(Hp(e), 100);

    // The box follows currentDirection at the moment of the check, not at the start of the attack.
    // Receiver 3, the one behind at x = 1, is now in front.
    e.currentDirection = DIRECTION::Left;
    e.CheckForHit();
    EXPECT_EQ(receivers[3]->blows.size(), 1u) << "facing Left the box lies on +x";
    e.lastAttack = nullptr;
    e.CheckForHit();
    EXPECT_EQ(receivers[3]->blows.size(), 1u) << "no attack yet: nothing to apply";
}

TEST_F(EnemyActionsTest, ThrowingAWeaponUsesItsRecordFreezesEveryEnemyForTwoSecondsAndBreaksItWhenSpent) {
    struct Case {
        // The three cases separate what depends on the uses left from what does not: the freeze
        // comes with all of them, the break just with the last use, even if the thrower is
        // interrupted.
        const char* label;
        int uses;
        bool hitMeanwhile;
    };
    for (const Case& c : {Case{"last use", 1, false}, Case{"last use, thrower hit meanwhile", 1, true}, Case{"uses left", 2, false}}) {
        SCOPED_TRACE(c.label);
        Sounds({"Whoosh", "WeaponBreak"});
        engine::GameObject& hero = Player({-1.0f, 0.0f, 0.0f});
        BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
        BodyProbe& waiting = Enemy({4.0f, 0.0f, 0.0f}, "", "Waiting");
        e.OnStart();
        e.aiOn = waiting.aiOn = true;
        engine::GameObject& hand = world.CreateGameObject("KnifeInHand", &e.transform());
        engine::GameObject& debris = world.CreateGameObject("KnifeShards");
        // The inactive debris object is the template to copy from. It remains in the world and is
        // included in the count further down.
        debris.SetActive(false);
        Weapon knife;
        knife.weaponName = "Knife";
        knife.timesToUse = c.uses;
        knife.playerHandPrefab = &hand;
        knife.WeaponEndState = &debris;
        knife.useSound = "Whoosh";
        knife.breakSound = "WeaponBreak";
        knife.damageObject = Blow(4, "Throw");
        knife.damageObject.duration = 0.5f;
        knife.damageObject.CollSize = 1.0f;
        knife.damageObject.collDistance = 1.0f;
        knife.damageObject.collHeight = 1.0f;
        // Copies the weapon into the probe, so later changes show in e.weapon and not in the local
        // knife.
        e.weapon = knife;
        e.held = &hand;
        e.Picked_Item = true;
        e.currentDirection = DIRECTION::Right;
        Steps(2);

        // Plays are compared with these earlier counts, because the device is shared by all the
        // cases and keeps counting.
        const int whooshes = device->CountPlays("Whoosh");
        const int breaks = device->CountPlays("WeaponBreak");
        e.Throw_Weapon();
        EXPECT_FALSE(e.aiOn);
        EXPECT_FALSE(waiting.aiOn);
        EXPECT_TRUE(Fired(e, "Throw"));
        EXPECT_EQ(device->CountPlays("Whoosh"), whooshes + 1);
        // The use is taken at the throw, 1 to 0 on the last one, yet the weapon must still exist
        // here: the hit check reads its record through lastAttack, and breaking it at once would
        // leave nothing to apply.
        ASSERT_TRUE(e.weapon);
        EXPECT_EQ(e.weapon->timesToUse, c.uses - 1);
        EXPECT_EQ(e.lastAttack, &e.weapon->damageObject);
        e.CheckForHit();
        ASSERT_EQ(recorder->blows.size(), 1u);
        EXPECT_EQ(recorder->blows[0].damage, 4);
        EXPECT_EQ(recorder->blows[0].inflictor.get(), &e.gameObject());

        if (c.hitMeanwhile) {
            Seconds(0.2f);
            DamageObject jab = Blow(1);
            jab.inflictor = &hero;
            // This blow lands 0.2 s into the 0.5 s throw and changes the state to HIT. The spent
            // weapon must still break on time, or the enemy would keep a knife with no uses.
            e.Hit(jab);
            EXPECT_EQ(e.enemyState, U::HIT);
        }
        // Either way 0.6 s have passed since the throw, just beyond the weapon's duration of 0.5
        // and well short of the two-second freeze.
        Seconds(c.hitMeanwhile ? 0.4f : 0.6f);
        const bool spent = c.uses == 1;
        EXPECT_EQ(e.weapon.has_value(), !spent);
        EXPECT_EQ(e.Picked_Item, !spent);
        EXPECT_EQ(device->CountPlays("WeaponBreak"), breaks + (spent ? 1 : 0));
        // lastAttack pointed into the weapon that has been cleared, so it has to become null
        // together with it; a later CheckForHit would otherwise read a record that is gone.
        EXPECT_EQ(e.lastAttack == nullptr, spent) << "a broken weapon's record is not applied again";
        int shards = 0;
        // Matches by prefix, so a copy counts even if its name has something appended. The
        // template gives 1, and a break makes it 2.
        for (const auto& o : world.objects()) shards += o->name.rfind("KnifeShards", 0) == 0 && !o->isDestroyed() ? 1 : 0;
        EXPECT_EQ(shards, spent ? 2 : 1) << "debris copied where the hand model was";
        EXPECT_FALSE(waiting.aiOn);
        // Brings the total to 2.1 s, just past the end of the freeze.
        Seconds(1.5f);
        EXPECT_TRUE(e.aiOn);
        EXPECT_TRUE(waiting.aiOn) << "every enemy acts again two seconds after the throw";

        // Empties the street for the next case except for the floor and the game_data object,
        // which the fixture sets up once per test. The sound library goes too and is built anew by
        // the next case.
        for (const auto& o : world.objects()) {
            if (o->name != "Floor" && o->name != "game_data") world.Destroy(o.get());
        }
        Steps(1);
    }
}

TEST_F(EnemyActionsTest, AHeldKnifeIsDroppedToFallAndRemovedASecondLaterButOtherItemsStay) {
    struct Case {
        const char* tag;
        bool dropped;
    };
    for (const Case& c : {Case{"Hand_Knife", true}, Case{"Stone", false}}) {
        SCOPED_TRACE(c.tag);
        BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
        engine::GameObject& held = world.CreateGameObject("Held", &e.transform());
        held.SetTag(c.tag);
        // The held object is a parent with the visible part below it. The drop detaches the parent
        // from the enemy but puts the collider and rigidbody on this child, so it is the blade's
        // height that shows the fall.
        engine::GameObject& blade = world.CreateGameObject("Blade", &held.transform());
        blade.transform().SetLocalPosition({0.0f, 1.2f, 0.0f});
        e.held = &held;
        e.Picked_Item = true;
        Steps(1);
        // A Ref turns empty when its object is destroyed, so it can be asked at the end, when the
        // plain reference to the held object may no longer be used.
        const engine::Ref<engine::GameObject> heldRef = &held;
        e.Leave_Item();
        EXPECT_EQ(e.Picked_Item, !c.dropped);
        EXPECT_EQ(held.transform().parent() == nullptr, c.dropped);
        EXPECT_EQ(blade.GetComponent<engine::MeshCollider>() != nullptr, c.dropped);
        EXPECT_EQ(blade.GetComponent<engine::Rigidbody>() != nullptr, c.dropped);
        if (c.dropped) {
            const float height = blade.transform().position().y;
            Seconds(0.5f);
            EXPECT_LT(blade.transform().position().y, height) << "it falls";
        }
        // The knife case has already run 0.5 s, so it ends at 1.6 s and the other at 1.1 s; both
        // are past the one-second removal.
        Seconds(1.1f);
        EXPECT_EQ(!heldRef, c.dropped);
    }
}

TEST_F(EnemyActionsTest, TheDestroyedEventCarriesTheEnemyToEverySubscriberAndNeedsNone) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
    e.DestroyUnit();  // nobody listening
    std::vector<engine::GameObject*> told;
    int listener = 0;
    // The event is static and shared by all enemies, and the address of the local variable is the
    // key to this subscription. The handler captures a local vector, so it must be unsubscribed
    // before the test ends, or a later event would write into dead memory.
    EnemyActions::OnUnitDestroy.Subscribe(&listener, [&](engine::GameObject* g) { told.push_back(g); });
    e.DestroyUnit();
    EnemyActions::OnUnitDestroy.Unsubscribe(&listener);
    e.DestroyUnit();
    // Three calls give one entry: the first had no subscriber yet and the last came after the
    // unsubscribe.
    EXPECT_EQ(told, (std::vector<engine::GameObject*>{&e.gameObject()}));
}

TEST_F(EnemyActionsTest, ABodyMissingItsPartsTakesEveryRequestWithoutHarm) {
    engine::GameObject& bare = world.CreateGameObject("Bare");
    bare.SetTag("Enemy");
    BodyProbe& e = bare.AddComponent<BodyProbe>();
    // One record lets ATTACK get past its empty-list check, so the missing animator, rigidbody,
    // model, health and player are really met.
    e.AttackList = {Blow(1)};
    e.OnStart();
    Steps(1);
    e.distance = 5.0f;
    e.WalkTo(1.4f, 0.0f);
    e.LookAtTarget(nullptr);
    e.ATTACK();
    e.CheckForHit();
    e.Throw_Weapon();
    e.Leave_Item();
    e.OnLateUpdate();
    DamageObject d = Blow(3);
    e.Hit(d);
    e.GroundHit();
    e.Defend();
    // Gives delayed work begun by the calls above time to run out, since a timer that ends later
    // meets the same missing parts. Getting this far is most of the test.
    Seconds(3.0f);
    // Without a capsule there is nothing to test against the floor, and the answer must be no
    // rather than a failure.
    EXPECT_FALSE(e.IsGrounded());
}

}  // namespace
}  // namespace enemy_body_test
