// The player's attack input, driven the way play drives it: hub action events, the shipped
// clips' striking-frame events and world steps.
#include <string>
#include <vector>

#include "FightFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Invoker.h"

namespace fight_test {
namespace {

using U = UNITSTATE;

// Takes quiet logging, type registration, empty preferences and a fixed random seed from the
// fixture. Each case builds its own Fight afterwards, because the prefabs need the registered
// types.
class Attacks : public FightTest {};

// Steps until the running step has returned to ready, then on into its combo window.
void WaitIntoWindow(Fight& f, float fractionOfReset = 0.5f) {
    // An attack must already have started, since the times are taken from lastAttack. The window
    // opens when the step's duration is over and lasts comboResetTime: a fraction of 0.5 lands in
    // its middle, 1.5 half a reset time after it has closed. Waiting for IDLE as well matters
    // because a press during the step would be queued instead of starting a new one.
    PlayerCombat& pc = f.combat();
    const DamageObject& step = *pc.lastAttack;
    const float end = pc.lastAttackTime + step.duration;
    ASSERT_TRUE(f.StepUntil([&] { return f.now() >= end && f.state() == U::IDLE; }));
    const float target = end + step.comboResetTime * fractionOfReset;
    ASSERT_TRUE(f.StepUntil([&] { return f.now() >= target; }));
}

TEST_F(Attacks, PunchChainStepsFollowTheWindowAndWhetherTheLastStepHit) {
    struct Case {
        const char* name;
        bool target;
        bool comboContinueOnHit;
        float pressAtFractionOfReset;  // > 1: after the window
        std::vector<int> steps;
    };
    const std::vector<Case> cases = {
        {"every step hit: 0, 1, 2 and round again", true, true, 0.5f, {0, 1, 2, 0}},
        {"a step that hit nothing restarts the chain", false, true, 0.5f, {0, 0, 0, 0}},
        {"without the hit rule misses still chain", false, false, 0.5f, {0, 1, 2, 0}},
        {"a press after the window restarts it", true, true, 1.5f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fight f;
        f.Fighter();
        f.Seconds(1.0f);  // a missed step's window closes from time 0
        // The fighter starts facing Right, which is towards -x, so a negative x puts the target in
        // front of it.
        HitRecorder* target = c.target ? &f.Target({-1.0f, 0.0f, 0.0f}) : nullptr;
        PlayerCombat& pc = f.combat();
        pc.comboContinueOnHit = c.comboContinueOnHit;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            if (i > 0) WaitIntoWindow(f, c.pressAtFractionOfReset);
            f.Press("Punch");
            EXPECT_EQ(f.state(), U::PUNCH);
            EXPECT_EQ(pc.attackNum, c.steps[i]) << "press " << i;
            // The trigger set by the press reaches the animator's current state only when the
            // world steps.
            f.Steps(1);
            EXPECT_EQ(f.animator().currentStateName(), pc.PunchCombo[c.steps[i]].animTrigger) << "press " << i;
        }
        if (target) {
            // The last press gets a single frame before the loop ends, too early to rely on its
            // striking frame, so one hit fewer than the number of presses is enough.
            EXPECT_GE(target->hits, static_cast<int>(c.steps.size()) - 1) << "the clips' striking frames land";
        }
    }
}

// One flag holds the queue, so repeated presses during a step add up to one follow-up. The flag is
// cleared when the queued step starts, which lets the next press queue again, and it is refused on
// step 2 because the chain ends there.
TEST_F(Attacks, APressDuringAStepQueuesExactlyOneMoreAndNoneAfterTheLast) {
    Fight f;
    f.Fighter();
    f.Target({-1.0f, 0.0f, 0.0f});
    PlayerCombat& pc = f.combat();
    f.Press("Punch");
    f.Steps(2);
    f.Press("Punch");
    EXPECT_TRUE(pc.continuePunchCombo);
    f.Press("Punch");
    f.Press("Kick");
    EXPECT_EQ(pc.attackNum, 0) << "a second press and the other chain's button change nothing";
    ASSERT_TRUE(f.StepUntil([&] { return pc.attackNum == 1; }));
    EXPECT_EQ(f.state(), U::PUNCH) << "the queued step follows when the first one ends";
    EXPECT_FALSE(pc.continuePunchCombo);
    f.Steps(2);
    f.Press("Punch");
    ASSERT_TRUE(f.StepUntil([&] { return pc.attackNum == 2; }));
    f.Steps(2);
    f.Press("Punch");
    EXPECT_FALSE(pc.continuePunchCombo) << "no step is left after the last";
    ASSERT_TRUE(f.StepUntil([&] { return f.state() != U::PUNCH; }));
    EXPECT_EQ(f.state(), U::IDLE);
    EXPECT_EQ(pc.attackNum, 2);
}

// Both chains count with the same attackNum, so a kick after punch 0 starts at kick 1 and the next
// punch at punch 2. With the option on, each change of chain goes back to step 0.
TEST_F(Attacks, ChangingChainsKeepsTheWindowUnlessTheResetOptionIsOn) {
    struct Case {
        bool resetComboChainOnChangeCombo;
        std::vector<int> steps;
    };
    for (const Case& c : std::vector<Case>{{false, {0, 1, 2}}, {true, {0, 0, 0}}}) {
        SCOPED_TRACE(c.resetComboChainOnChangeCombo ? "reset on change" : "shared window");
        Fight f;
        f.Fighter();
        // The target makes each step hit; with the hit rule on, a miss would restart the chain and
        // hide what the option does.
        f.Target({-1.0f, 0.0f, 0.0f});
        PlayerCombat& pc = f.combat();
        pc.resetComboChainOnChangeCombo = c.resetComboChainOnChangeCombo;
        const char* presses[] = {"Punch", "Kick", "Punch"};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) WaitIntoWindow(f);
            f.Press(presses[i]);
            EXPECT_EQ(f.state(), i == 1 ? U::KICK : U::PUNCH);
            EXPECT_EQ(pc.attackNum, c.steps[i]) << presses[i] << " press " << i;
        }
    }
}

TEST_F(Attacks, ASlotWithAnEmptyTriggerStartsNothingAndLeavesTheStateAlone) {
    struct Case {
        const char* action;
        // Exactly one of these two pointers is set in each row: record names a single attack,
        // chain a list whose first step is used.
        DamageObject PlayerCombat::*record;  // null: the first step of a chain
        std::vector<DamageObject> PlayerCombat::*chain;
    };
    const std::vector<Case> cases = {
        {"Punch", nullptr, &PlayerCombat::PunchCombo},
        {"GRABCOMBO", nullptr, &PlayerCombat::GRABCOMBO},
        {"GrabCombo", &PlayerCombat::grabCombo, nullptr},
        {"MAGICKICK", &PlayerCombat::MAGICKICK, nullptr},
        {"runpunch", &PlayerCombat::RunningPunch, nullptr},
        {"runKick1", &PlayerCombat::RunningKick, nullptr},
        {"BoxPunch3", &PlayerCombat::BoxingPunch3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Fight f;
        f.Fighter();
        PlayerCombat& pc = f.combat();
        // A reference, so that clearing the trigger edits the fighter's own attack data and not a
        // copy.
        DamageObject& d = c.record ? pc.*c.record : (pc.*c.chain)[0];
        d.animTrigger.clear();
        f.Press(c.action);
        EXPECT_EQ(f.state(), U::IDLE);
        EXPECT_EQ(pc.lastAttack, nullptr);
        // Protection, the frozen stick and the Ready timer are side effects of starting a move.
        // None may be left behind by a press that started nothing, as no clip would come to undo
        // them.
        EXPECT_TRUE(pc.Can_Get_Hit);
        EXPECT_FALSE(f.stick->Stop_JoyStick_During_Grab);
        EXPECT_FALSE(engine::IsInvoking(pc, "Ready"));
    }
}

TEST_F(Attacks, InputIsIgnoredOutsideTheAttackStatesAndOnRelease) {
    for (U state : {U::MAGICKICK, U::ATTACK, U::BaseBallBatAttack, U::HIT, U::GROUNDPUNCH, U::GROUNDKICK, U::KNOCKDOWN}) {
        SCOPED_TRACE(static_cast<int>(state));
        Fight f;
        f.Fighter();
        // The state is forced and then checked without a frame in between, so nothing but the
        // presses could change it.
        f.unit().currentState = state;
        for (const char* action : {"Punch", "Kick", "AllinOne", "BoxPunch1", "runkick"}) f.Press(action);
        EXPECT_EQ(f.state(), state);
        EXPECT_EQ(f.combat().lastAttack, nullptr);
    }
    Fight f;
    f.Fighter();
    f.Release("Punch");
    EXPECT_EQ(f.state(), U::IDLE) << "the touch buttons send Punch on release too";
}

// In the air the Punch button gives a jump kick as well, recorded as "Kick". It stays active over
// many frames yet hits each target once, on both layers, and misses the box behind. No Ready is
// scheduled because landing ends the move; a timer would return the fighter to idle in mid-air or
// cut the landing short.
TEST_F(Attacks, AJumpKickHitsEachTargetInReachOnceAndLandsWithoutReady) {
    Fight f;
    f.Fighter();
    HitRecorder& near = f.Target({-0.9f, 0.0f, 0.3f});
    HitRecorder& far = f.Target({-0.9f, 0.0f, -0.3f}, "DestroyableObject");
    HitRecorder& behind = f.Target({1.2f, 0.0f, 0.0f});
    f.Press("Jump");
    ASSERT_TRUE(f.StepUntil([&] { return f.state() == U::JUMPING && f.position().y > 0.5f; }));
    f.Press("Punch");
    EXPECT_EQ(f.state(), U::JUMPKICK);
    EXPECT_EQ(f.combat().lastAttackInput, "Kick");
    EXPECT_FALSE(engine::IsInvoking(f.combat(), "Ready"));
    EXPECT_TRUE(f.animator().GetBool("JumpKickActive"));
    f.Press("Kick");
    EXPECT_EQ(f.state(), U::JUMPKICK) << "one jump kick a jump";
    ASSERT_TRUE(f.StepUntil([&] { return f.state() != U::JUMPKICK; }));
    EXPECT_EQ(f.state(), U::LAND);
    EXPECT_EQ(near.hits, 1);
    EXPECT_EQ(far.hits, 1);
    EXPECT_EQ(behind.hits, 0);
    // Compares addresses: the target is handed the fighter's own JumpKickData, not a copy of it.
    EXPECT_EQ(near.last, &f.combat().JumpKickData);
    EXPECT_FALSE(f.animator().GetBool("JumpKickActive"));
}

// The nearest enemy in front decides. One lying at 1.2 is within reach and one at 1.6 is not; in
// the last case the standing enemy at 0.9 comes before the lying one at 1.3, so the kick stays an
// ordinary kick.
TEST_F(Attacks, PunchAndKickNearALyingEnemyInFrontBecomeGroundAttacks) {
    struct Case {
        const char* name;
        float lyingX;       // the downed enemy
        float standingX;    // 0: none
        const char* press;
        U state;
    };
    const std::vector<Case> cases = {
        {"punch at a lying enemy in front", -1.2f, 0.0f, "Punch", U::GROUNDPUNCH},
        {"kick at a lying enemy in front", -1.2f, 0.0f, "Kick", U::GROUNDKICK},
        {"lying behind", 1.2f, 0.0f, "Punch", U::PUNCH},
        {"lying out of reach", -1.6f, 0.0f, "Punch", U::PUNCH},
        {"the nearest one in front is standing", -1.3f, -0.9f, "Kick", U::KICK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fight f;
        f.Fighter();
        EnemyAI& lying = f.Enemy({c.lyingX, 0.0f, 0.0f});
        if (c.standingX != 0.0f) f.Enemy({c.standingX, 0.0f, 0.0f});
        // Lets the enemies start up first, so that their start cannot overwrite the state set by
        // hand.
        f.Steps(2);
        // The enemy's own frame would stand it up with its AI off: it lies as the press comes.
        lying.enemyState = U::KNOCKDOWNGROUNDED;
        f.Press(c.press);
        EXPECT_EQ(f.state(), c.state);
    }
}

TEST_F(Attacks, AGroundPunchLandsOnAKnockedDownEnemy) {
    Fight f;
    f.Fighter();
    // The AI stays on here, because with it off the enemy's own frames would stand it up before
    // the punch lands. The four-second timeout keeps it down through the slide, the move into
    // place and the clip.
    EnemyAI& enemy = f.Enemy({-1.2f, 0.0f, 0.0f}, true);
    enemy.KnockdownTimeout = 4.0f;
    f.Steps(2);
    DamageObject blow(1, f.fighter);
    blow.knockDown = true;
    enemy.Hit(blow);
    ASSERT_TRUE(f.StepUntil([&] { return enemy.enemyState == U::KNOCKDOWNGROUNDED; }));
    f.Seconds(0.6f);  // the landing slide
    // Puts the fighter 1.0 on the +x side of wherever the enemy slid to; facing -x, it then has
    // the enemy in front and within reach.
    f.fighter->transform().SetPosition({enemy.transform().position().x + 1.0f, 0.0f, 0.0f});
    f.Steps(3);
    const int before = enemy.GetComponent<HealthSystem>()->CurrentHp;
    f.Press("Punch");
    ASSERT_EQ(f.state(), U::GROUNDPUNCH);
    ASSERT_TRUE(f.StepUntil([&] { return enemy.enemyState == U::GROUNDHIT; }, 1.0f)) << "the clip's striking frame lands";
    EXPECT_EQ(enemy.GetComponent<HealthSystem>()->CurrentHp, before - f.combat().GroundPunchData.damage);
}

// The range is open at both ends: 2.1 runs in, while 2.0 and 2.25, which floats hold exactly, do
// not. The facing test compares directions and not positions, so an enemy facing Left counts on
// either side of a player facing Right, and one also facing Right does not.
TEST_F(Attacks, TheOneButtonAttackRunsInOnlyJustInsideRunRange) {
    struct Case {
        const char* name;
        float enemyX;
        DIRECTION enemyFacing;
        U enemyState;
        bool runMove;
    };
    const std::vector<Case> cases = {
        {"exactly 2.0 away", -2.0f, DIRECTION::Left, U::IDLE, false},
        {"just inside", -2.1f, DIRECTION::Left, U::IDLE, true},
        {"exactly 2.25 away", -2.25f, DIRECTION::Left, U::IDLE, false},
        {"behind counts too", 2.1f, DIRECTION::Left, U::IDLE, true},
        {"facing the player's way", -2.1f, DIRECTION::Right, U::IDLE, false},
        {"getting up", -2.1f, DIRECTION::Left, U::STANDUP, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fight f;
        f.Fighter();
        EnemyAI& enemy = f.Enemy({c.enemyX, 0.0f, 0.0f}, false, c.enemyFacing);
        f.Steps(2);
        // Set after the frames and just before the press, so the enemy's own update cannot replace
        // it.
        enemy.enemyState = c.enemyState;
        f.Press("AllinOne");
        if (c.runMove) {
            // A run move closes the attack gate and stops both buttons from taking touches, until
            // its clip opens them again. An ordinary attack leaves all of them open, and either
            // chain is accepted for it.
            EXPECT_EQ(f.state(), U::ATTACK);
            EXPECT_FALSE(f.combat().CanAttack) << "until the clip's Allow_Attack";
            EXPECT_FALSE(Fight::Touchable(f.hud->hit_button));
            EXPECT_FALSE(Fight::Touchable(f.hud->defend_button));
        } else {
            EXPECT_TRUE(f.state() == U::PUNCH || f.state() == U::KICK) << static_cast<int>(f.state());
            EXPECT_TRUE(f.combat().CanAttack);
            EXPECT_TRUE(Fight::Touchable(f.hud->hit_button));
        }
    }
}

TEST_F(Attacks, AOneButtonRunMoveThatCannotStartInTheAirLeavesTheButtonAlive) {
    Fight f;
    f.Fighter();
    f.Enemy({-2.1f, 0.0f, 0.0f});
    f.Steps(2);
    f.Press("Jump");
    ASSERT_TRUE(f.StepUntil([&] { return f.position().y > 0.5f; }));
    ASSERT_FALSE(f.combat().isGrounded);
    // The refused move must not close the gate or the buttons: its clip never plays, so no
    // Allow_Attack would come to open them and the button would stay dead.
    f.Press("AllinOne");
    EXPECT_EQ(f.state(), U::JUMPING) << "run moves need the ground";
    EXPECT_TRUE(f.combat().CanAttack);
    EXPECT_TRUE(Fight::Touchable(f.hud->hit_button));
    EXPECT_TRUE(Fight::Touchable(f.hud->defend_button));
    ASSERT_TRUE(f.StepUntil([&] { return f.state() == U::IDLE && f.combat().isGrounded; }));
    f.Press("AllinOne");
    EXPECT_EQ(f.state(), U::ATTACK) << "on the ground the same press runs in";
    EXPECT_FALSE(f.combat().CanAttack);
}

// The move played last picks the next one: after "runpunch" comes the running kick, and the name
// is updated with it. A name it does not know falls back to the running punch and is left as it
// was.
TEST_F(Attacks, TheOneButtonAttackFollowsItsLastRunMove) {
    struct Case {
        const char* last;
        const char* lastAfter;
        const char* record;
    };
    const std::vector<Case> cases = {
        {"runpunch", "runKick1", "RunningKick"},
        {"somethingElse", "somethingElse", "RunningPunch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        Fight f;
        f.Fighter();
        f.Enemy({-2.1f, 0.0f, 0.0f});
        f.Steps(2);
        f.combat().LastAttackAction = c.last;
        f.Press("AllinOne");
        EXPECT_EQ(f.combat().LastAttackAction, c.lastAfter);
        ASSERT_NE(f.combat().lastAttack, nullptr);
        EXPECT_EQ(f.combat().lastAttack->animTrigger, c.record);
        // The gate opens through the clip's own event, so this fails if the trigger does not lead
        // to a clip that sends it.
        ASSERT_TRUE(f.StepUntil([&] { return f.combat().CanAttack; }, 1.0f)) << "the clip allows the next one";
    }
}

TEST_F(Attacks, ModeThreeOneButtonThrowsBoxingPunchesFacingRight) {
    Fight f(3);
    f.Fighter();
    f.Press("AllinOne");
    EXPECT_EQ(f.state(), U::PUNCH);
    const std::string trigger = f.combat().lastAttack->animTrigger;
    // rfind with position 0 looks only at the very start, so this passes for triggers that begin
    // with "Box" and not for ones that merely contain it.
    EXPECT_EQ(trigger.rfind("Box", 0), 0u) << trigger;
    EXPECT_FALSE(f.combat().CanAttack);
    ASSERT_TRUE(f.StepUntil([&] { return f.combat().CanAttack; }, 1.0f));
}

// Attack pushes are signed by the animation bridge, so every turn has to reach it at once.
TEST_F(Attacks, EveryTurnReachesTheBridgeAtOnceAndForwardPushesGoTheNewWay) {
    struct Case {
        const char* name;
        const char* action;
        bool powerKick;  // turned by the power kick instead of the stick
    };
    // One stored kill is enough for the whole loop, as preferences live outside the world and the
    // fake HUD counts a use without lowering the number.
    engine::PlayerPrefs::SetInt("Intant_Power_Kill", 1);
    for (const Case& c : std::vector<Case>{{"stick turn, running punch", "runpunch", false},
                                           {"stick turn, running kick", "runKick1", false},
                                           {"power kick turns to the target behind", "runkick", true}}) {
        SCOPED_TRACE(c.name);
        Fight f;
        f.Fighter();
        PlayerCombat& pc = f.combat();
        f.Stick(-1.0f, 0.0f);  // walking Left, towards +x
        f.Steps(10);
        EXPECT_EQ(f.bridge().currentDirection, DIRECTION::Left);
        if (c.powerKick) {
            f.Stick(0.0f, 0.0f);
            f.Steps(2);
            // Behind: the kick turns Right. Without its marker the kick starts on the spot,
            // so its own push shows the side it was signed for.
            f.Enemy({f.position().x - 3.0f, 0.0f, 0.0f}).animator->Pos_For_Running_Kick = nullptr;
            f.Steps(2);
        } else {
            f.Stick(1.0f, 0.0f);  // the turn, stick still held
            // Read with no frame in between: the stick event itself must turn both the fighter and
            // the bridge, or an attack pressed in the same step would push the old way.
            EXPECT_EQ(pc.currentDirection, DIRECTION::Right);
            EXPECT_EQ(f.bridge().currentDirection, DIRECTION::Right) << "in the same step as the fighter";
        }
        // Measured once the turn is over, so walking does not count. The eight steps below give
        // the push 0.16 s to move the fighter at least 0.15.
        const float x = f.position().x;
        f.Press(c.action);
        ASSERT_EQ(f.state(), U::ATTACK);
        EXPECT_EQ(pc.currentDirection, DIRECTION::Right);
        EXPECT_EQ(f.bridge().currentDirection, DIRECTION::Right);
        if (c.powerKick) {
            // The movement component keeps a direction of its own; if the power kick turned only
            // the others, the fighter would swing back afterwards.
            EXPECT_EQ(f.movement().currentDirection, DIRECTION::Right) << "no swing back after the kick";
        }
        f.Steps(8);
        EXPECT_LT(f.position().x - x, -0.15f) << "lunged forward, towards -x";
    }
}

TEST_F(Attacks, ThePowerKickNeedsAStoredPowerKillAndAVisibleTarget) {
    {
        SCOPED_TRACE("no power kill: the store opens");
        Fight f;
        f.Fighter();
        f.Enemy({-3.0f, 0.0f, 0.0f});
        f.Steps(2);
        f.Press("runkick");
        EXPECT_TRUE(f.hud->store_panel->activeSelf());
        EXPECT_EQ(f.state(), U::IDLE);
        EXPECT_EQ(f.hud->consumed, 0);
    }
    {
        SCOPED_TRACE("the target is off screen");
        engine::PlayerPrefs::SetInt("Intant_Power_Kill", 2);
        Fight f;
        f.Fighter();
        f.Enemy({-3.0f, 0.0f, 0.0f});
        // Created last, so this is the enemy the kick picks, and it is far outside the camera's
        // view. The press is dropped without a use being spent; it does not fall back to the
        // visible enemy at -3.
        f.Enemy({-60.0f, 0.0f, 0.0f});
        f.Steps(2);
        f.Press("runkick");
        EXPECT_EQ(f.state(), U::IDLE);
        EXPECT_EQ(f.hud->consumed, 0);
        EXPECT_TRUE(f.combat().Can_Get_Hit);
    }
}

TEST_F(Attacks, ThePowerKickDashesToTheLastLivingEnemyAndKicks) {
    engine::PlayerPrefs::SetInt("Intant_Power_Kill", 2);
    Fight f;
    f.Fighter();
    f.Enemy({-3.0f, 0.0f, 0.0f});
    EnemyAI& last = f.Enemy({4.0f, 0.0f, 0.0f});
    EnemyAI& dead = f.Enemy({-5.0f, 0.0f, 0.0f});
    dead.isDead = true;
    engine::GameObject& marker = f.world.CreateGameObject("KickSpot", &last.animator->transform());
    // Sets a world position even though the marker is a child of the enemy's animator, so the dash
    // has a known end at 2.8, short of the enemy at 4.0.
    marker.transform().SetPosition({2.8f, 0.0f, 0.0f});
    last.animator->Pos_For_Running_Kick = &marker;
    f.Steps(2);
    f.Press("runkick");
    PlayerCombat& pc = f.combat();
    EXPECT_EQ(pc.Enemy_Selected.get(), &last.gameObject());
    EXPECT_EQ(pc.currentDirection, DIRECTION::Left) << "turned to the target behind";
    EXPECT_EQ(f.hud->consumed, 1);
    EXPECT_EQ(f.hud->removed, 1);
    EXPECT_FALSE(pc.Can_Get_Hit);
    EXPECT_TRUE(f.stick->Stop_JoyStick_During_Grab);
    ASSERT_TRUE(f.StepUntil([&] { return f.state() == U::ATTACK; }, 1.0f));
    // The dash moves in steps and need not stop exactly on the marker, hence the wide tolerance.
    EXPECT_NEAR(f.position().x, 2.8f, 0.25f);
    EXPECT_EQ(pc.lastAttack, &pc.RunningKick);
    ASSERT_TRUE(f.StepUntil([&] { return f.hud->restored > 0; }, 1.0f)) << "the kick's clip ends the power move";
    EXPECT_TRUE(pc.Can_Get_Hit);
    EXPECT_FALSE(f.stick->Stop_JoyStick_During_Grab);
}

TEST_F(Attacks, WithoutTheTargetsMarkerThePowerKickStartsOnTheSpot) {
    engine::PlayerPrefs::SetInt("Intant_Power_Kill", 1);
    Fight f;
    f.Fighter();
    // The shipped enemies carry the marker; this one has lost it.
    f.Enemy({-3.0f, 0.0f, 0.0f}).animator->Pos_For_Running_Kick = nullptr;
    f.Steps(2);
    f.Press("runkick");
    EXPECT_EQ(f.state(), U::ATTACK);
    // With no place to dash to, the kick starts within the press and movement stays off. The clip
    // still has to lift the protection, or the fighter could not be hit again.
    EXPECT_FALSE(f.combat().IS_Allow_Move);
    ASSERT_TRUE(f.StepUntil([&] { return f.combat().Can_Get_Hit; }, 1.0f));
}

// The bat and the sword share one gate. Each swing closes it, but only the sword checks it, so a
// second bat swing starts at once while the sword is refused until Allow_Attack arrives.
TEST_F(Attacks, TheBatSwingsAgainBeforeAllowAttackTheSwordWaitsForIt) {
    Fight f;
    f.Fighter();
    PlayerCombat& pc = f.combat();
    for (auto* swings : {&pc.BaseBallBat_Attack, &pc.SwordAttack}) {
        for (DamageObject& d : *swings) {
            d.animTrigger = "NoClip";  // no clip: Allow_Attack comes only when the test sends it
            d.duration = 0.1f;
        }
    }
    f.Press("AllinOne_BaseBallBat");
    EXPECT_EQ(f.state(), U::BaseBallBatAttack);
    // Longer than the 0.1 s duration set above, so the swing has ended by itself and the next
    // press meets an idle fighter with a closed gate.
    f.Seconds(0.2f);
    f.Press("AllinOne_BaseBallBat");
    EXPECT_EQ(f.state(), U::BaseBallBatAttack) << "the bat ignores the gate";
    f.Seconds(0.2f);
    f.Press("AllinOne_Sword");
    EXPECT_EQ(f.state(), U::IDLE) << "the bat closed the sword's gate";
    // Sent to the bridge's object, where the clip's own event would arrive.
    f.bridge().gameObject().SendMessage("Allow_Attack");
    f.Press("AllinOne_Sword");
    EXPECT_EQ(f.state(), U::SwordAttacks);
    // The gate is closed again by the running swing, so this press neither restarts the sword nor
    // queues another swing.
    f.Press("AllinOne_Sword");
    EXPECT_FALSE(pc.CanAttackNext);
    f.Seconds(0.2f);
    EXPECT_EQ(f.state(), U::IDLE);
}

TEST_F(Attacks, GrabChainProtectsFreezesTheStickAndAnInterruptionFreesTheEnemy) {
    Fight f;
    f.Fighter();
    // Its AI starts on, so that the seize can be seen switching it off and the interruption
    // switching it back on.
    EnemyAI& held = f.Enemy({-0.9f, 0.0f, 0.0f}, true);
    f.Steps(2);
    PlayerCombat& pc = f.combat();
    f.Press("GRABCOMBO");
    EXPECT_EQ(f.state(), U::GRABCOMBO);
    EXPECT_FALSE(pc.Can_Get_Hit);
    EXPECT_TRUE(f.stick->Stop_JoyStick_During_Grab);
    ASSERT_TRUE(f.StepUntil([&] { return held.enemyState == U::GRABCOMBO; }, 1.0f)) << "the seize lands";
    EXPECT_FALSE(held.enableAI);
    // Jumping out of the grab frees the enemy within the press, with its AI on and its state idle.
    // The player's protection and the frozen stick take one more step to clear, which is why they
    // are checked again after it.
    f.Press("Jump");
    EXPECT_TRUE(held.enableAI);
    EXPECT_EQ(held.enemyState, U::IDLE);
    EXPECT_FALSE(pc.Can_Get_Hit) << "protection returns one physics step later";
    f.Steps(1);
    EXPECT_TRUE(pc.Can_Get_Hit);
    EXPECT_FALSE(f.stick->Stop_JoyStick_During_Grab);
}

}  // namespace
}  // namespace fight_test
