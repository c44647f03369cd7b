// Taking blows: blocking, the hit streak, flinching, the knock-down flight and stand-up,
// ground hits on a lying enemy, grab-combo blows, slow motion and the last blow.
#include <set>

#include "engine/time/Invoker.h"
#include "tests/game/opponents/EnemyBodyFixture.h"

namespace enemy_body_test {
namespace {

using U = UNITSTATE;

// The HUD's two button calls, counted.
class HudProbe : public engine::Behaviour {
    ALLEY_COMPONENT(HudProbe, Behaviour)

public:
    // Counters rather than flags, so a call made twice shows up as 2.
    int removed = 0;
    int restored = 0;
    void Remove_Ui_Buttons() { ++removed; }
    void Make_Ui_Buttons_True() { ++restored; }
};

ALLEY_TYPE(HudProbe)
void HudProbe::Describe(engine::Schema<HudProbe>& s) {
    // Registered under their names so that the buttons can be called by method name, without the
    // caller knowing this class.
    s.method("Remove_Ui_Buttons", &HudProbe::Remove_Ui_Buttons).method("Make_Ui_Buttons_True", &HudProbe::Make_Ui_Buttons_True);
}

// Lying down is hittable in the stored enemies, so ground attacks can land.
const char* kLyingHittable =
    R"("HitableStates": ["ATTACK", "DEFEND", "HIT", "IDLE", "KICK", "PUNCH", "STANDUP", "WALK", "KNOCKDOWNGROUNDED"],
       "KnockdownTimeout": 0.6, "standUpTime": 0.4)";

// Tests build a blow with PlayerBlow, pass it to Hit directly and then step the world to watch the
// reaction, so no player attack has to be played out.
class EnemyHitReactionsTest : public EnemyBodyTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because the sounds and the camera below are added to what
        // it prepares.
        EnemyBodyTest::SetUp();
        HudProbe::StaticType();
        // These are the sounds whose plays the tests count.
        Sounds({"PunchHit", "DefendHit", "Drop", "EnemyGroundPunchHit"});
        camera = &MainCamera();
    }

    // A blow of the player standing at attackerX.
    DamageObject& PlayerBlow(float attackerX, int damage = 1, const std::string& trigger = "Punch") {
        // The player is created once and moved by later calls. All records share it as inflictor,
        // so moving it also changes where an earlier blow comes from.
        if (!player) Player({attackerX, 0.0f, 0.0f});
        player->transform().SetPosition({attackerX, 0.0f, 0.0f});
        auto blow = std::make_unique<DamageObject>(Blow(damage, trigger));
        blow->inflictor = player;
        blow->hitSFX = "PunchHit";
        blow->collHeight = 1.2f;
        // Held through unique_ptr so that references handed out earlier survive the vector
        // growing. That matters because Hit writes back into the record and tests read it or use
        // it again afterwards.
        blows.push_back(std::move(blow));
        return *blows.back();
    }

    // Hits every gap seconds; the states after each hit.
    std::vector<U> Streak(BodyProbe& e, DamageObject& d, int hits, float gap) {
        std::vector<U> states;
        for (int i = 0; i < hits; ++i) {
            // The gap lies between hits, so five hits at 0.3 take 1.2 seconds and the function
            // returns right after the last one.
            if (i > 0) Seconds(gap);
            e.Hit(d);
            states.push_back(e.enemyState);
        }
        return states;
    }

    // Copies in play: a pooled effect that has lived its time is switched off, not destroyed.
    int Spawned(const std::string& name) const {
        int n = 0;
        for (const auto& o : world.objects()) {
            // Matches on the start of the name, so copies with a suffix count too. The whole chain
            // of conditions decides between 1 and 0; templates, destroyed objects and inactive
            // ones add nothing.
            n += o->name.rfind(name, 0) == 0 && !o->isDestroyed() && !o->isTemplate() && o->activeInHierarchy() ? 1 : 0;
        }
        return n;
    }

    engine::GameObject* camera = nullptr;
    std::vector<std::unique_ptr<DamageObject>> blows;
};

TEST_F(EnemyHitReactionsTest, BlocksComeFromChanceStateAndRecordWhicheverSideTheBlowComesFrom) {
    struct Case {
        const char* label;
        float attackerX;
        const char* trigger;
        bool override_;
        U state;
        float chance;
        bool blocked;
    };
    // The first four rows show what may be blocked: either side, and the idle, walking and
    // blocking states. Each later row spoils one condition, and except for the last they keep the
    // chance at 100, so luck cannot explain the result.
    const std::vector<Case> cases{
        {"from the front", -1.0f, "Punch", false, U::IDLE, 100.0f, true},
        {"from behind", 1.0f, "Punch", false, U::IDLE, 100.0f, true},
        {"while walking", -1.0f, "Kick", false, U::WALK, 100.0f, true},
        {"while blocking", -1.0f, "Kick", false, U::DEFEND, 100.0f, true},
        {"DefenceOverride", -1.0f, "Punch", true, U::IDLE, 100.0f, false},
        {"magic kick", -1.0f, "MAGICKICK", false, U::IDLE, 100.0f, false},
        {"last grab blow", -1.0f, "GRABCOMBOHIT3KNOCK", false, U::IDLE, 100.0f, false},
        {"grab hit", -1.0f, "GRABCOMBOHIT1", false, U::IDLE, 100.0f, false},
        {"flinching", -1.0f, "Punch", false, U::HIT, 100.0f, false},
        {"attacking", -1.0f, "Punch", false, U::ATTACK, 100.0f, false},
        {"no chance", -1.0f, "Punch", false, U::IDLE, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
        e.OnStart();
        e.defendChance = c.chance;
        Steps(2);
        // Set right before the blow with no frame in between, so the AI cannot change the state
        // under test.
        e.enemyState = c.state;
        DamageObject& d = PlayerBlow(c.attackerX, 5, c.trigger);
        d.DefenceOverride = c.override_;
        // The device keeps counting across the cases, so each one compares with its own starting
        // value.
        const int blocks = device->CountPlays("DefendHit");
        e.Hit(d);
        EXPECT_EQ(e.enemyState == U::DEFEND, c.blocked);
        EXPECT_EQ(Hp(e), c.blocked ? 100 : 95);
        EXPECT_EQ(Fired(e, "Defend"), c.blocked);
        EXPECT_EQ(device->CountPlays("DefendHit"), blocks + (c.blocked ? 1 : 0));
        EXPECT_EQ(e.hitKnockDownCount, c.blocked ? 0 : 1) << "a blocked blow does not count in the streak";
        // Every case gets a fresh enemy, because health and the streak count would otherwise carry
        // over.
        world.Destroy(&e.gameObject());
        Steps(1);
    }
}

TEST_F(EnemyHitReactionsTest, StatesOutsideTheHittableListIgnoreBlows) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
    e.OnStart();
    Steps(2);
    DamageObject& d = PlayerBlow(-1.0f, 5);
    // With a ground attack, the refusal while KNOCKDOWNGROUNDED comes from the hittable list and
    // not from the kind of blow.
    d.isGroundAttack = true;
    for (U state : {U::KNOCKDOWN, U::DEATH, U::GRABCOMBO, U::GROUNDHIT, U::KNOCKDOWNGROUNDED}) {
        e.enemyState = state;
        e.Hit(d);
        EXPECT_EQ(e.enemyState, state);
        // One enemy serves all the states: as no blow may land, its health has to stay at 100
        // throughout.
        EXPECT_EQ(Hp(e), 100) << static_cast<int>(state);
    }
}

TEST_F(EnemyHitReactionsTest, TheSixthHitWithinTwoSecondsOfEachOtherKnocksDownAndFlagsTheRecord) {
    struct Case {
        const char* label;
        int mode;
        float lastGap;
        bool knocked;
    };
    // The middle case waits 2.1 seconds, just past the two-second window, so the streak lapses
    // before the sixth hit.
    for (const Case& c : {Case{"a streak of six", 1, 0.3f, true}, Case{"two seconds pass before the sixth", 1, 2.1f, false},
                          Case{"game mode 3 counts no streaks", 3, 0.3f, false}}) {
        SCOPED_TRACE(c.label);
        selection->ModeNo = c.mode;
        BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
        e.OnStart();
        Steps(2);
        DamageObject& d = PlayerBlow(-1.0f);
        // Checking all five states shows that no earlier hit knocks down.
        const std::vector<U> firstFive = Streak(e, d, 5, 0.3f);
        EXPECT_EQ(firstFive, std::vector<U>(5, U::HIT));
        EXPECT_EQ(e.hitKnockDownCount, c.mode == 3 ? 0 : 5);
        Seconds(c.lastGap);
        e.Hit(d);
        EXPECT_EQ(e.enemyState, c.knocked ? U::KNOCKDOWN : U::HIT);
        EXPECT_EQ(d.knockDown, c.knocked) << "the flag is written into the attacker's record";
        // A knock-down clears the count. After the long pause the late hit starts a new streak and
        // counts as its first, giving 1, while mode 3 leaves the count at 0.
        EXPECT_EQ(e.hitKnockDownCount, c.knocked ? 0 : (c.mode == 3 ? 0 : 1));
        if (c.knocked) {
            // The enemy has to land and get up before it can be hit again, since KNOCKDOWN ignores
            // blows. The next hit is the first since the count was cleared, so a knock-down there
            // comes from the flag left in the record.
            ASSERT_TRUE(StepUntil([&] { return e.enemyState == U::KNOCKDOWNGROUNDED; }, 3.0f));
            ASSERT_TRUE(StepUntil([&] { return e.enemyState == U::IDLE; }, 4.0f));
            e.Hit(d);
            EXPECT_EQ(e.enemyState, U::KNOCKDOWN) << "the record keeps knocking down";
        }
        world.Destroy(&e.gameObject());
        // Restored because the selection is shared by the cases that follow.
        selection->ModeNo = 1;
        Steps(1);
    }
}

TEST_F(EnemyHitReactionsTest, AnAirborneEnemyIsAlwaysKnockedDown) {
    BodyProbe& e = Enemy({0.0f, 2.5f, 0.0f});
    e.OnStart();
    Steps(2);
    // Dropped from 2.5, the enemy must still be falling after two frames, or the blow would test
    // the ordinary flinch.
    ASSERT_FALSE(e.IsGrounded());
    DamageObject& d = PlayerBlow(-1.0f);
    e.Hit(d);
    EXPECT_EQ(e.enemyState, U::KNOCKDOWN);
    // The record did not ask for a knock-down; Hit sets the flag itself, as it does at the end of
    // a streak.
    EXPECT_TRUE(d.knockDown);
    EXPECT_TRUE(StepUntil([&] { return e.enemyState == U::KNOCKDOWNGROUNDED; }, 3.0f));
}

TEST_F(EnemyHitReactionsTest, AKnockDownThrowsTheEnemyUpAndAwayLetsItLieAndStandsItUp) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f}, kLyingHittable);
    e.OnStart();
    Steps(2);
    DamageObject& d = PlayerBlow(-1.0f, 2);
    d.knockDown = true;
    const int drops = device->CountPlays("Drop");
    e.Hit(d);
    EXPECT_EQ(e.enemyState, U::KNOCKDOWN);
    EXPECT_TRUE(e.aiOn) << "a knock-down switches the AI on";
    EXPECT_TRUE(camera->GetComponent<CameraShakeEffect>()->enabled()) << "the camera rattles";
    EXPECT_EQ(Hp(e), 98);
    // State, health and camera react inside Hit, but the turn and the first trigger are read after
    // a frame has run.
    Steps(1);
    // Directions run against the usual picture here: Right goes with an attacker at smaller x and
    // Left with one at larger x.
    EXPECT_EQ(e.currentDirection, DIRECTION::Right) << "facing the attacker on its -x side";
    EXPECT_TRUE(Fired(e, "KnockDown_Up"));

    float highest = 0.0f;
    ASSERT_TRUE(StepUntil([&] {
        // The predicate also samples the height while it waits, so the peak covers the flight up
        // to the moment the fall begins.
        highest = std::max(highest, e.transform().position().y);
        return Fired(e, "KnockDown_Down");
    }, 2.0f));
    EXPECT_GT(highest, 0.4f) << "thrown up";
    ASSERT_TRUE(StepUntil([&] { return e.enemyState == U::KNOCKDOWNGROUNDED; }, 2.0f));
    const float landed = engine::Time::time();
    EXPECT_TRUE(Fired(e, "KnockDown_End"));
    EXPECT_EQ(device->CountPlays("Drop"), drops + 1);
    EXPECT_GT(e.transform().position().x, 0.5f) << "and away from the attacker";

    ASSERT_TRUE(StepUntil([&] { return Fired(e, "StandUp"); }, 3.0f));
    EXPECT_NEAR(engine::Time::time() - landed, 0.5f + 0.6f, 0.05f) << "half a second's slide, then KnockdownTimeout";
    // Firing the "StandUp" trigger and entering the STANDUP state are separate steps; for a while
    // the enemy still counts as lying.
    EXPECT_EQ(e.enemyState, U::KNOCKDOWNGROUNDED);
    ASSERT_TRUE(StepUntil([&] { return e.enemyState == U::STANDUP; }, 2.0f));
    const float up = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return e.enemyState == U::IDLE; }, 2.0f));
    // The 0.4 is standUpTime from the snippet, measured from entering STANDUP to being idle.
    EXPECT_NEAR(engine::Time::time() - up, 0.4f, 0.03f);
}

TEST_F(EnemyHitReactionsTest, ALyingEnemyTakesOnlyGroundAttacksAndGetsUpAfterTheGroundHit) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f}, kLyingHittable);
    e.OnStart();
    Steps(2);
    DamageObject& knock = PlayerBlow(-1.0f);
    knock.knockDown = true;
    e.Hit(knock);
    ASSERT_TRUE(StepUntil([&] { return e.enemyState == U::KNOCKDOWNGROUNDED; }, 3.0f));
    Steps(5);
    // Read after the knock-down, which has already cost a point, so the checks below measure just
    // the later blows.
    const int hp = Hp(e);

    DamageObject& punch = PlayerBlow(-1.0f, 4);
    e.Hit(punch);
    EXPECT_EQ(e.enemyState, U::KNOCKDOWNGROUNDED);
    EXPECT_EQ(Hp(e), hp) << "an ordinary blow misses a lying enemy";

    DamageObject& stomp = PlayerBlow(-1.0f, 4, "GroundPunch");
    // The flag lets the blow reach a lying enemy; the trigger name alone is not what the test
    // relies on.
    stomp.isGroundAttack = true;
    const int groundHits = device->CountPlays("EnemyGroundPunchHit");
    // Cleared so that the triggers read next come from the stomp and not from the earlier fall.
    ClearTriggers(e);
    e.Hit(stomp);
    EXPECT_EQ(e.enemyState, U::GROUNDHIT);
    EXPECT_EQ(Hp(e), hp - 4);
    EXPECT_TRUE(Fired(e, "GroundHit"));
    EXPECT_FALSE(Fired(e, "Hit1") || Fired(e, "Hit2"));
    EXPECT_EQ(device->CountPlays("EnemyGroundPunchHit"), groundHits + 1);

    e.Hit(punch);
    EXPECT_EQ(Hp(e), hp - 4) << "still down: ordinary blows keep missing";
    const float hit = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return Fired(e, "StandUp"); }, 2.0f));
    // KnockdownTimeout starts again from the ground hit, without the half second of sliding that
    // follows a fall.
    EXPECT_NEAR(engine::Time::time() - hit, 0.6f, 0.03f);
    ASSERT_TRUE(StepUntil([&] { return e.enemyState == U::IDLE; }, 2.0f));
    // The full way up is 0.6 for the timeout plus 0.4 for standUpTime.
    EXPECT_NEAR(engine::Time::time() - hit, 1.0f, 0.05f);

    // With the component's own list a lying enemy takes no blow at all.
    BodyProbe& plain = Enemy({4.0f, 0.0f, 0.0f}, "", "Plain");
    // The state is set by hand, so this enemy needs no flight. Its list lacks KNOCKDOWNGROUNDED,
    // and even the ground attack takes nothing from its health.
    plain.enemyState = U::KNOCKDOWNGROUNDED;
    plain.Hit(stomp);
    EXPECT_EQ(Hp(plain), 100);
}

TEST_F(EnemyHitReactionsTest, AFlinchFacesAndBacksAwayFromTheAttackerAndEndsAfterTheRecoveryTime) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
    e.OnStart();
    Steps(2);
    std::set<std::string> flinches;
    // The flinch is picked at random, so eight rounds are played and the set collects which ones
    // appeared.
    for (int i = 0; i < 8; ++i) {
        // Placed relative to the enemy, because each push moves it and a fixed spot would drift
        // out of position.
        DamageObject& d = PlayerBlow(e.transform().position().x + 1.0f);
        ClearTriggers(e);
        const int sounds = device->CountPlays("PunchHit");
        const float before = e.transform().position().x;
        e.Hit(d);
        EXPECT_EQ(e.enemyState, U::HIT);
        EXPECT_EQ(e.currentDirection, DIRECTION::Left) << "the attacker is on the +x side";
        EXPECT_EQ(device->CountPlays("PunchHit"), sounds + 1);
        if (Fired(e, "Hit1")) flinches.insert("Hit1");
        if (Fired(e, "Hit2")) flinches.insert("Hit2");
        // Two booleans that differ mean that exactly one of the flinches fired.
        EXPECT_NE(Fired(e, "Hit1"), Fired(e, "Hit2"));
        const float hit = engine::Time::time();
        ASSERT_TRUE(StepUntil([&] { return e.enemyState == U::IDLE; }, 1.0f));
        EXPECT_NEAR(engine::Time::time() - hit, 0.4f, 0.03f);
        EXPECT_LT(e.transform().position().x, before - 0.1f) << "pushed back, away from the attacker";
        // Longer than the two-second streak window. With shorter pauses the sixth blow would knock
        // the enemy down instead of making it flinch.
        Seconds(2.1f);
    }
    EXPECT_EQ(flinches, (std::set<std::string>{"Hit1", "Hit2"}));
}

TEST_F(EnemyHitReactionsTest, ABlowLeavesASparkAtTheAttackersStrikingHeightOverTheEnemy) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.5f});
    e.OnStart();
    Steps(2);
    DamageObject& d = PlayerBlow(-1.0f);
    // Moved after PlayerBlow, which puts the player at height 0. The raised position tells the two
    // sources apart: the height is the player's 0.25 plus collHeight 1.2, so 1.45, while x and z
    // are the enemy's.
    player->transform().SetPosition({-1.0f, 0.25f, 0.0f});
    e.Hit(d);
    const engine::GameObject* spark = nullptr;
    for (const auto& o : world.objects()) {
        if (o->name.rfind("hit-red-1", 0) == 0 && !o->isTemplate()) spark = o.get();
    }
    ASSERT_NE(spark, nullptr);
    const glm::vec3 at = spark->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.25f + 1.2f, 1e-4f);
    EXPECT_NEAR(at.z, 0.5f, 1e-4f);
    Seconds(0.6f);
    EXPECT_EQ(Spawned("hit-red-1"), 0) << "the spark removes itself";
}

TEST_F(EnemyHitReactionsTest, ABlowCancelsTheAttackInProgress) {
    Player({-1.0f, 0.0f, 0.0f});
    // The long duration leaves the attack far from finished when the blow lands 0.2 seconds in.
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f}, R"("AttackList": [{"animTrigger": "Punch", "damage": 1, "duration": 2.0}])");
    e.OnStart();
    Steps(2);
    e.ATTACK();
    Seconds(0.2f);
    e.Hit(PlayerBlow(-1.0f));
    EXPECT_EQ(e.enemyState, U::HIT);
    // Past the 0.4 seconds of recovery, so the flinch is over, but only 0.7 seconds into an attack
    // of 2.0. A Ready still pending now would belong to the attack.
    Seconds(0.5f);
    EXPECT_EQ(e.enemyState, U::IDLE);
    EXPECT_FALSE(engine::IsInvoking(e, "Ready")) << "the attack's own Ready was dropped";
}

TEST_F(EnemyHitReactionsTest, ASlowMotionBlowSlowsTheGameForHalfARealSecond) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
    e.OnStart();
    Steps(2);
    DamageObject& d = PlayerBlow(-1.0f);
    d.slowMotionEffect = true;
    e.Hit(d);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // The two waits check at 0.4 and 0.6, either side of the half second. At a scale of 0.2, a
    // timer of 0.5 in game time would need 2.5 real seconds and fail the last check.
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(EnemyHitReactionsTest, TheLastBlowPlaysItsSoundAndSparkButNoReaction) {
    BodyProbe& e = Enemy({0.0f, 0.0f, 0.0f});
    e.OnStart();
    Steps(2);
    // Exactly the damage of the blow, so health ends at 0.
    e.GetComponent<HealthSystem>()->CurrentHp = 3;
    DamageObject& d = PlayerBlow(-1.0f, 3);
    const int sounds = device->CountPlays("PunchHit");
    e.Hit(d);
    EXPECT_EQ(Hp(e), 0);
    // The state is left alone and no flinch fires; death shows in the tag instead.
    EXPECT_EQ(e.enemyState, U::IDLE);
    EXPECT_FALSE(Fired(e, "Hit1") || Fired(e, "Hit2"));
    EXPECT_EQ(device->CountPlays("PunchHit"), sounds + 1);
    EXPECT_EQ(Spawned("hit-red-1"), 1);
    EXPECT_TRUE(e.gameObject().CompareTag("dead"));
}

TEST_F(EnemyHitReactionsTest, GrabComboBlowsHoldTheEnemyAndTheFifthKnocksItDown) {
    engine::GameObject& hud = world.CreateGameObject("HUD");
    hud.SetTag("ingamegui");
    HudProbe& buttons = hud.AddComponent<HudProbe>();
    engine::GameObject& hero = Player({-1.0f, 0.0f, 0.0f});
    engine::GameObject& grabPoint = world.CreateGameObject("GrabPoint", &hero.transform());
    // Local to the hero at x -1, so the grab point lies at world x -0.25. The enemy starts 0.75
    // away in x and 0.2 in depth, which makes the snap into the hold visible on both axes.
    grabPoint.transform().SetLocalPosition({0.75f, 0.0f, 0.0f});
    hero.GetComponent<UnitState>()->point_for_Grab = &grabPoint;
    BodyProbe& e = Enemy({0.5f, 0.0f, 0.2f});
    e.OnStart();
    // Switched on first, so that finding it off after the grab means the grab did it.
    e.aiOn = true;
    Steps(2);

    // One record is used for all five blows, so the test can watch its knockDown flag change on
    // the last.
    DamageObject& grab = PlayerBlow(-1.0f, 1, "GrabCombo");
    e.Hit(grab);
    EXPECT_EQ(buttons.removed, 1);
    EXPECT_TRUE(e.once);
    EXPECT_FALSE(e.aiOn);
    EXPECT_TRUE(Fired(e, "Grabed"));
    EXPECT_NEAR(glm::distance(e.transform().position(), grabPoint.transform().position()), 0.0f, 1e-4f);
    EXPECT_EQ(Hp(e), 100) << "the first grab blow only takes hold";

    for (int blow = 2; blow <= 4; ++blow) {
        SCOPED_TRACE(blow);
        ClearTriggers(e);
        e.Hit(grab);
        EXPECT_FALSE(grab.knockDown);
        // The hold itself was free, so blows two to four leave 99, 98 and 97.
        EXPECT_EQ(Hp(e), 100 - (blow - 1));
        EXPECT_FALSE(Fired(e, "Hit1") || Fired(e, "Hit2")) << "held, it does not flinch";
        EXPECT_EQ(e.enemyState, U::IDLE);
    }
    // The fifth blow ends the hold: the flag is written into the record, the buttons come back and
    // the AI is switched on again.
    e.Hit(grab);
    EXPECT_TRUE(grab.knockDown);
    EXPECT_EQ(e.enemyState, U::KNOCKDOWN);
    EXPECT_EQ(buttons.restored, 1);
    EXPECT_TRUE(e.aiOn);
    ASSERT_TRUE(StepUntil([&] { return e.enemyState == U::KNOCKDOWNGROUNDED; }, 3.0f));
    EXPECT_EQ(e.count, 0) << "the count starts again on landing";
    EXPECT_FALSE(e.once);
}

TEST_F(EnemyHitReactionsTest, TheGrabTakesHoldAndGrabHitsShakeTheHeldEnemy) {
    engine::GameObject& hero = Player({-1.0f, 0.0f, 0.0f});
    engine::GameObject& grabPoint = world.CreateGameObject("GrabPoint", &hero.transform());
    grabPoint.transform().SetLocalPosition({0.75f, 0.0f, 0.0f});
    hero.GetComponent<UnitState>()->point_for_Grab = &grabPoint;
    BodyProbe& e = Enemy({0.5f, 0.0f, 0.0f});
    e.OnStart();
    e.aiOn = true;
    Steps(2);

    e.Hit(PlayerBlow(-1.0f, 1, "GRABCOMBOGRAB"));
    EXPECT_EQ(e.enemyState, U::GRABCOMBO);
    EXPECT_FALSE(e.aiOn);
    EXPECT_TRUE(Fired(e, "Grabed"));
    EXPECT_NEAR(e.transform().position().x, grabPoint.transform().position().x, 1e-4f);

    // GRABCOMBO is not a hittable state, so the next blow would be ignored without this.
    e.enemyState = U::IDLE;  // as the idle AI's Ready leaves it every frame
    // Switched on again so that the check below proves that the grab hit, too, turns the AI off.
    e.aiOn = true;
    e.Hit(PlayerBlow(-1.0f, 1, "GRABCOMBOHIT2"));
    EXPECT_TRUE(Fired(e, "GRABHIT"));
    EXPECT_FALSE(e.aiOn);

    DamageObject& last = PlayerBlow(-1.0f, 1, "GRABCOMBOHIT3KNOCK");
    // Set by the test, since this blow stands alone and is not the fifth of a counted grab combo.
    last.knockDown = true;
    e.Hit(last);
    EXPECT_EQ(e.enemyState, U::KNOCKDOWN);
    EXPECT_FALSE(e.Allowed_Grab) << "no grab again until it stands up";
    // The permission is back as soon as the "StandUp" trigger fires, before the enemy has reached
    // IDLE.
    ASSERT_TRUE(StepUntil([&] { return Fired(e, "StandUp"); }, 4.0f));
    EXPECT_TRUE(e.Allowed_Grab);
}

}  // namespace
}  // namespace enemy_body_test
