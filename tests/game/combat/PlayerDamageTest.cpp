// Blows the player lands and takes: the hit check at the striking frame, the gate of
// states and times, blocking, the hit counter, the knock-down flight and death.
#include <string>
#include <vector>

#include "FightFixture.h"
#include "engine/time/Invoker.h"
#include "game/combat/HealthSystem.h"

namespace fight_test {
namespace {

using U = UNITSTATE;

// Settle has to run before Blow, because Blow hands the attacker that Settle created to the
// DamageObject; without it the blow would carry a null attacker.
class Damage : public FightTest {
protected:
    // The fighter, settled past the first hit threshold, with an attacker standing at x.
    engine::GameObject& Settle(Fight& f, float attackerX = -1.5f) {
        f.Fighter();
        // LastHitTime starts at zero, so a blow in the first moments of the fight would count as
        // following an earlier hit too closely and be ignored.
        f.Seconds(0.3f);
        attacker = &f.world.CreateGameObject("Attacker");
        attacker->transform().SetPosition({attackerX, 0.0f, 0.0f});
        return *attacker;
    }
    DamageObject Blow(int damage = 1) const { return DamageObject(damage, attacker); }
    static int Hp(Fight& f) { return f.fighter->GetComponent<HealthSystem>()->CurrentHp; }

    engine::GameObject* attacker = nullptr;
};

// Replays each row in a fresh fight and reads the counter right after every blow. A gap of 1.5 s
// keeps the count going, so it runs 1, 2 and then back to 0 as the third blow knocks down; a gap
// of 2.5 s lets it lapse, so each blow counts as 1.
TEST_F(Damage, TheHitThresholdAndTheKnockDownCounter) {
    enum Outcome { Ignored, Flinch, KnockDown };
    struct Case {
        const char* name;
        std::vector<float> at;  // seconds after the first blow
        std::vector<Outcome> outcome;
        std::vector<int> count;
    };
    const std::vector<Case> cases = {
        {"0.1 s apart: the second is ignored and not counted", {0.0f, 0.1f}, {Flinch, Ignored}, {1, 1}},
        {"0, 1.5 and 3.0 s: the third knocks down", {0.0f, 1.5f, 3.0f}, {Flinch, Flinch, KnockDown}, {1, 2, 0}},
        {"0, 2.5 and 5.0 s: each restarts the count", {0.0f, 2.5f, 5.0f}, {Flinch, Flinch, Flinch}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fight f;
        Settle(f);
        PlayerCombat& pc = f.combat();
        DamageObject blow = Blow();
        const float start = f.now();
        for (size_t i = 0; i < c.at.size(); ++i) {
            // The 1e-4 absorbs rounding in the running clock, which could otherwise put the blow
            // one step late. The 6 s limit is longer than any gap in the table.
            ASSERT_TRUE(f.StepUntil([&] { return f.now() >= start + c.at[i] - 1e-4f; }, 6.0f));
            // Health and state are taken just before the blow, so each check measures this blow
            // alone and not the ones before it.
            const int hp = Hp(f);
            const U before = f.state();
            pc.Hit(blow);
            EXPECT_EQ(pc.hitKnockDownCount, c.count[i]) << "blow " << i;
            switch (c.outcome[i]) {
                case Ignored:
                    EXPECT_EQ(f.state(), before) << "blow " << i;
                    EXPECT_EQ(Hp(f), hp);
                    break;
                case Flinch:
                    EXPECT_EQ(f.state(), U::HIT) << "blow " << i;
                    EXPECT_EQ(Hp(f), hp - 1);
                    // A flinch must have its way out already pending, so the delayed Ready call is
                    // looked up by name.
                    EXPECT_TRUE(engine::IsInvoking(pc, "Ready"));
                    break;
                case KnockDown:
                    EXPECT_EQ(f.state(), U::KNOCKDOWN) << "blow " << i;
                    break;
            }
        }
    }
}

// The sword's next swing waits for its clip's Allow_Attack, which a swing cut short by a
// blow never reaches: the sword must not stay dead for the rest of the level.
TEST_F(Damage, ABlowDuringASwordSwingLeavesTheSwordReady) {
    Fight f;
    Settle(f);
    PlayerCombat& pc = f.combat();
    f.Press("AllinOne_Sword");
    ASSERT_EQ(f.state(), U::SwordAttacks);
    // The swing has just closed the gate, and the blow below lands before the clip can open it
    // again.
    ASSERT_FALSE(pc.CanAttackNext);
    DamageObject blow = Blow();
    pc.Hit(blow);
    EXPECT_EQ(f.state(), U::HIT);
    ASSERT_TRUE(f.StepUntil([&] { return f.state() == U::IDLE; }, 2.0f));
    // This second press is the real check: if the flag had stayed false, the state would still be
    // IDLE.
    f.Press("AllinOne_Sword");
    EXPECT_EQ(f.state(), U::SwordAttacks);
}

// The attacker's side decides the front case: the fighter faces -x, so x = -1.5 is before it and x
// = 1.5 behind it. blockAttacksFromBehind widens the guard to both sides, while DefenceOverride on
// the blow gets through even from the front.
TEST_F(Damage, TheGuardBlocksFromTheFrontOnlyUnlessToldOtherwise) {
    struct Case {
        const char* name;
        float attackerX;  // the fighter faces -x
        bool blockAttacksFromBehind;
        bool DefenceOverride;
        bool blocked;
    };
    const std::vector<Case> cases = {
        {"from the front", -1.5f, false, false, true},
        {"from behind", 1.5f, false, false, false},
        {"from behind, blocking all round", 1.5f, true, false, true},
        {"an unblockable blow", -1.5f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fight f;
        Settle(f, c.attackerX);
        PlayerCombat& pc = f.combat();
        pc.blockAttacksFromBehind = c.blockAttacksFromBehind;
        f.Press("Defend");
        f.Steps(1);
        ASSERT_EQ(f.state(), U::DEFEND);
        const int hp = Hp(f);
        // Kept so that a blocked blow can be shown to leave the time of the last hit alone;
        // otherwise blocking would shield the fighter from the next blow as well.
        const float lastHit = pc.LastHitTime;
        DamageObject blow = Blow(2);
        blow.DefenceOverride = c.DefenceOverride;
        pc.Hit(blow);
        if (c.blocked) {
            EXPECT_EQ(f.state(), U::DEFEND);
            EXPECT_EQ(Hp(f), hp);
            EXPECT_EQ(pc.hitKnockDownCount, 0);
            EXPECT_EQ(pc.LastHitTime, lastHit) << "a blocked blow starts no threshold";
            EXPECT_TRUE(f.animator().GetBool("Defend"));
        } else {
            EXPECT_EQ(f.state(), U::HIT);
            EXPECT_EQ(Hp(f), hp - 2);
            EXPECT_FALSE(f.animator().GetBool("Defend")) << "the guard drops";
        }
        f.Release("Defend");
    }
}

// Hit turns both fighters away before health, counter, hit time or pending calls are touched. The
// difference is that the grabbing one has its touch buttons switched on again.
TEST_F(Damage, AProtectedFighterTakesNothingAndAGrabbingOneOnlyGetsItsButtonsBack) {
    struct Case {
        const char* name;
        bool Can_Get_Hit;
        U state;
        bool buttonsBack;
    };
    for (const Case& c : std::vector<Case>{{"protected", false, U::IDLE, false}, {"grabbing", true, U::GRABCOMBO, true}}) {
        SCOPED_TRACE(c.name);
        Fight f;
        Settle(f);
        PlayerCombat& pc = f.combat();
        // The buttons start switched off, so finding them on afterwards can be put down to the
        // blow.
        pc.SetHitButtonsTouchable(false);
        pc.Can_Get_Hit = c.Can_Get_Hit;
        // The state is written directly, so no grab has to be played and no victim is needed.
        f.unit().currentState = c.state;
        // A call planted 5 s ahead stands for whatever may be pending; a blow that was let through
        // would be seen to cancel it.
        engine::Invoke(pc, "Ready", 5.0f);
        const int hp = Hp(f);
        DamageObject blow = Blow(3);
        blow.knockDown = true;
        pc.Hit(blow);
        EXPECT_EQ(f.state(), c.state);
        EXPECT_EQ(Hp(f), hp);
        EXPECT_EQ(pc.hitKnockDownCount, 0);
        EXPECT_EQ(pc.LastHitTime, 0.0f);
        EXPECT_TRUE(engine::IsInvoking(pc, "Ready")) << "nothing scheduled is cancelled";
        EXPECT_EQ(Fight::Touchable(f.hud->hit_button), c.buttonsBack);
        EXPECT_EQ(Fight::Touchable(f.hud->defend_button), c.buttonsBack);
    }
}

// The attacker stands at +x, behind the fighter, so the flight must go towards -x while the
// fighter turns round to face the blow. The test then times the two phases on the ground
// separately: from landing to STANDUP, and from STANDUP to IDLE.
TEST_F(Damage, AKnockDownFliesAwayFromTheAttackerLiesAndStandsUp) {
    Fight f;
    Settle(f, 1.5f);
    PlayerCombat& pc = f.combat();
    DamageObject blow = Blow();
    blow.knockDown = true;
    pc.Hit(blow);
    EXPECT_EQ(f.state(), U::KNOCKDOWN);
    float highest = 0.0f;
    // The peak height is gathered inside the condition because that runs as the steps pass; after
    // landing it could no longer be read from the position.
    ASSERT_TRUE(f.StepUntil([&] {
        highest = std::max(highest, f.position().y);
        return f.animator().currentStateName() == "KnockLand";
    }));
    EXPECT_GT(highest, 0.5f);
    EXPECT_LT(f.position().x, -1.0f) << "thrown away from the attacker at +x";
    // Left is the +x side in this game: a stick pushed to -1 walks the fighter towards +x.
    EXPECT_EQ(pc.currentDirection, DIRECTION::Left) << "facing the attacker";
    DamageObject second = Blow(5);
    const int hp = Hp(f);
    pc.Hit(second);
    EXPECT_EQ(Hp(f), hp) << "no blows while down";
    const float landed = f.now();
    ASSERT_TRUE(f.StepUntil([&] { return f.state() == U::STANDUP; }));
    EXPECT_NEAR(f.now() - landed, 0.5f + pc.KnockdownTimeout, 0.1f) << "the slide, then lying";
    EXPECT_EQ(f.animator().currentStateName(), "StandUp");
    const float up = f.now();
    ASSERT_TRUE(f.StepUntil([&] { return f.state() == U::IDLE; }));
    EXPECT_NEAR(f.now() - up, pc.KnockdownStandUpTime, 0.05f);
}

// Both halves are about the take-off. In the air it is skipped, so x hardly changes during the
// fall; with KnockDownAllowed off, a blow marked knockDown becomes an ordinary flinch.
TEST_F(Damage, AnAirborneBlowKnocksDownWithoutATakeOffAndTheOptionKeepsTheFighterUp) {
    {
        SCOPED_TRACE("airborne: straight to the fall");
        Fight f;
        Settle(f);
        f.Press("Jump");
        ASSERT_TRUE(f.StepUntil([&] { return f.position().y > 0.8f; }));
        const float x = f.position().x;
        DamageObject blow = Blow();
        f.combat().Hit(blow);
        EXPECT_EQ(f.state(), U::KNOCKDOWN);
        ASSERT_TRUE(f.StepUntil([&] { return f.animator().currentStateName() == "KnockLand"; }));
        EXPECT_NEAR(f.position().x, x, 0.2f) << "no push away: the take-off was skipped";
    }
    {
        SCOPED_TRACE("knock-downs not allowed");
        Fight f;
        Settle(f);
        f.combat().KnockDownAllowed = false;
        DamageObject blow = Blow();
        blow.knockDown = true;
        f.combat().Hit(blow);
        EXPECT_EQ(f.state(), U::HIT);
        float highest = 0.0f;
        // A launch would show in the steps after the blow, not at the blow itself, so the height
        // is watched for a while.
        for (int i = 0; i < 40; ++i) {
            f.Steps(1);
            highest = std::max(highest, f.position().y);
        }
        EXPECT_LT(highest, 0.05f);
    }
}

// The blow takes exactly the health that is left, so it also pins the edge where health reaches
// zero. The enemy list is checked to hold one entry first, otherwise finding it empty afterwards
// would prove nothing.
TEST_F(Damage, TheLastBlowStartsDeathWhichStopsTheEnemiesAndAnnouncesTheLoss) {
    Fight f;
    Settle(f);
    EnemyAI& enemy = f.Enemy({-3.0f, 0.0f, 0.0f}, true);
    f.Steps(2);
    ASSERT_EQ(EnemyManager::enemyList.size(), 1u);
    PlayerCombat& pc = f.combat();
    DamageObject blow = Blow(Hp(f));
    pc.Hit(blow);
    EXPECT_TRUE(pc.isDead);
    EXPECT_NE(f.state(), U::HIT) << "no flinch on the last blow";
    EXPECT_TRUE(f.animator().GetBool("Death"));
    EXPECT_FALSE(enemy.enableAI);
    EXPECT_TRUE(EnemyManager::enemyList.empty());
    // Together the two waits bracket the delay: the loss is announced more than 2.4 s and at most
    // about 2.6 s after the blow.
    f.Seconds(2.4f);
    EXPECT_EQ(f.hud->lost, 0);
    f.Seconds(0.2f);
    EXPECT_EQ(f.hud->lost, 1);
    f.Press("Punch");
    f.Press("Defend");
    f.Steps(2);
    EXPECT_EQ(pc.lastAttack, nullptr) << "the dead take no input";
    EXPECT_NE(f.state(), U::DEFEND);
    f.Release("Defend");
    // Death is called a second time by hand, and the 3 s wait is longer than the announcement's
    // delay, so a repeat would have shown up in the count.
    pc.Death();
    f.Seconds(3.0f);
    EXPECT_EQ(f.hud->lost, 1) << "death happens once";
}

// Four receivers stand around a fighter facing -x. The enemy and the prop are struck; the
// bystander is as near as they are but marked Default, and the last one stands behind the fighter.
TEST_F(Damage, TheHitCheckStrikesEveryReceiverInTheBoxOncePerCollider) {
    Fight f;
    f.Fighter();
    HitRecorder& enemy = f.Target({-0.9f, 0.0f, 0.0f});
    HitRecorder& prop = f.Target({-1.0f, 0.0f, 0.5f}, "DestroyableObject");
    HitRecorder& bystander = f.Target({-0.9f, 0.0f, -0.5f}, "Default");
    HitRecorder& behind = f.Target({1.0f, 0.0f, 0.0f});
    // A second collider on the same object makes the box find it twice, and each find delivers a
    // blow.
    enemy.gameObject().AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
    PlayerCombat& pc = f.combat();
    // The press selects the attack that CheckForHit then uses. The check is called directly, so
    // the test need not wait for the clip's striking frame.
    f.Press("Punch");
    pc.CheckForHit();
    EXPECT_EQ(enemy.hits, 2) << "two colliders, two blows";
    EXPECT_EQ(prop.hits, 1);
    EXPECT_EQ(bystander.hits, 0);
    EXPECT_EQ(behind.hits, 0);
    // The addresses are compared: receivers are handed the combo's own entry, not a copy, which is
    // why the inflictor can be read from PunchCombo afterwards.
    EXPECT_EQ(enemy.last, &pc.PunchCombo[0]);
    EXPECT_EQ(pc.PunchCombo[0].inflictor.get(), f.fighter);
    EXPECT_TRUE(pc.targetHit);
}

// Every flag is first set to the opposite of what is expected, so each change must come from the
// hit check run by the clip. A punch keeps its state and plays on, while a grab goes back to IDLE.
TEST_F(Damage, AnAttackThatFindsNobodyEndsTheProtectionAndFreesTheStick) {
    struct Case {
        const char* action;
        U after;
    };
    for (const Case& c : std::vector<Case>{{"Punch", U::PUNCH}, {"GrabCombo", U::IDLE}}) {
        SCOPED_TRACE(c.action);
        Fight f;
        f.Fighter();
        PlayerCombat& pc = f.combat();
        f.Press(c.action);
        pc.Can_Get_Hit = false;
        pc.targetHit = true;
        f.stick->Stop_JoyStick_During_Grab = true;
        f.stick->returnToStartPos = false;
        // The return of Can_Get_Hit serves as the sign that the check has run; the other results
        // are read at that same moment.
        ASSERT_TRUE(f.StepUntil([&] { return pc.Can_Get_Hit; }, 0.4f)) << "at the clip's striking frame";
        EXPECT_FALSE(pc.targetHit);
        EXPECT_FALSE(f.stick->Stop_JoyStick_During_Grab);
        EXPECT_TRUE(f.stick->returnToStartPos);
        EXPECT_EQ(f.state(), c.after) << "a grab that caught nobody lets go";
    }
}

}  // namespace
}  // namespace fight_test
