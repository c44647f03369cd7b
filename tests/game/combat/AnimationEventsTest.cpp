// The clips' events as they reach the fighters through the animation bridge, and the
// shipped player clips carrying them where their moves need them.
#include <algorithm>
#include <string>
#include <vector>

#include "FightFixture.h"
#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimController.h"
#include "engine/core/Asset.h"
#include "engine/time/Invoker.h"

namespace fight_test {
namespace {

using U = UNITSTATE;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class AnimationEvents : public FightTest {};

// The object that carries the animation bridge. A message sent to it by name takes the place of a
// clip firing that event, so the tests need not wait for a clip to reach the frame.
engine::GameObject& Model(Fight& f) { return f.bridge().gameObject(); }

// Check4Hit and Ready are sent to the model, while the effects are read from the fighter above it,
// which shows that the bridge hands them on.
TEST_F(AnimationEvents, StrikesAndReturnsReachTheFighterOnTheParent) {
    Fight f;
    f.Fighter();
    HitRecorder& target = f.Target({-0.9f, 0.0f, 0.0f});
    PlayerCombat& pc = f.combat();
    DamageObject jab(1);
    jab.animTrigger = "NoClip";
    jab.CollSize = 1.0f;
    jab.collDistance = 0.8f;
    jab.collHeight = 1.4f;
    // The attack has to be under way before the event arrives, since Check4Hit itself carries no
    // record of the blow.
    pc.doAttack(jab, U::PUNCH, "Punch");
    Model(f).SendMessage("Check4Hit");
    EXPECT_EQ(target.hits, 1);
    // With no further punch asked for, Ready has to end the attack in IDLE.
    pc.continuePunchCombo = false;
    Model(f).SendMessage("Ready");
    EXPECT_EQ(f.state(), U::IDLE);

    // The state is set by hand, without a real grab, so that only the answer to Ready is tested:
    // neither the state nor the chain's flag may change.
    f.unit().currentState = U::GRABCOMBO;
    pc.continueGRABCOMBO = true;
    Model(f).SendMessage("Ready");
    EXPECT_EQ(f.state(), U::GRABCOMBO) << "a grab chain ignores the clips' returns";
    EXPECT_TRUE(pc.continueGRABCOMBO);
}

TEST_F(AnimationEvents, AnEnemyModelStrikesAndReturnsThroughItsAI) {
    Fight f;
    f.Fighter();
    EnemyAI& enemy = f.Enemy({-1.0f, 0.0f, 0.0f});
    f.Steps(2);
    enemy.currentDirection = DIRECTION::Left;
    enemy.AttackList[0].damage = 4;
    // Points into the list itself, so the damage of 4 set above is what the strike uses. The list
    // must not be resized while this pointer is in use.
    enemy.lastAttack = &enemy.AttackList[0];
    // Read before the wait, so a blow that the enemy landed by itself in those 0.3 s would also
    // spoil the exact difference of 4.
    const int hp = f.fighter->GetComponent<HealthSystem>()->CurrentHp;
    f.Seconds(0.3f);
    enemy.animator->gameObject().SendMessage("Check4Hit");
    EXPECT_EQ(f.fighter->GetComponent<HealthSystem>()->CurrentHp, hp - 4);
    // Starting from another state makes sure that IDLE is the work of Ready.
    enemy.enemyState = U::DEFEND;
    enemy.animator->gameObject().SendMessage("Ready");
    EXPECT_EQ(enemy.enemyState, U::IDLE);
}

TEST_F(AnimationEvents, AModelWhoseParentLostItsFighterSaysSoOnce) {
    struct Case {
        const char* tag;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"Enemy", "no enemy AI component found on gameObject 'Husk'."},
        {"Player", "no player combat component found on gameObject 'Husk'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The log is shared by the whole process; a line left by the case before could satisfy
        // this one.
        engine::Log::Clear();
        Fight f;
        engine::GameObject& husk = f.world.CreateGameObject("Husk");
        // The husk has the tag of a fighter but no fighter component, and the tag decides which of
        // the two messages is due.
        husk.SetTag(c.tag);
        engine::GameObject& model = f.world.CreateGameObject("Model", &husk.transform());
        model.AddComponent<UnitAnimator>();
        model.SendMessage("Check4Hit");
        EXPECT_TRUE(engine::Log::Contains(c.line));
        const auto lines = engine::Log::Lines();
        // Contains would also accept a repeated line; counting shows that it was written exactly
        // once.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(c.line) != std::string::npos; }), 1);
    }
}

TEST_F(AnimationEvents, GatesButtonsAndTheMagicKickReset) {
    Fight f;
    f.Fighter();
    PlayerCombat& pc = f.combat();
    // Both gates are closed first, so that finding them open can only come from the event.
    pc.CanAttack = pc.CanAttackNext = false;
    Model(f).SendMessage("Allow_Attack");
    EXPECT_TRUE(pc.CanAttack);
    EXPECT_TRUE(pc.CanAttackNext);

    // The two camera events form a pair: the first takes the hit and defend buttons out of reach
    // and the second gives them back.
    Model(f).SendMessage("Enable_Cameras");
    EXPECT_FALSE(Fight::Touchable(f.hud->hit_button));
    EXPECT_FALSE(Fight::Touchable(f.hud->defend_button));
    Model(f).SendMessage("OFF_ScondCamera");
    EXPECT_TRUE(Fight::Touchable(f.hud->hit_button));
    EXPECT_TRUE(Fight::Touchable(f.hud->defend_button));

    // Each value is set to the opposite of what the reset must leave, so a step that the reset
    // skipped would show.
    f.unit().Player_Animator->applyRootMotion = true;
    pc.Can_Get_Hit = false;
    f.stick->Stop_JoyStick_During_Grab = true;
    f.stick->returnToStartPos = false;
    Model(f).SendMessage("Reset_After_Magic_Kick");
    EXPECT_FALSE(f.unit().Player_Animator->applyRootMotion);
    EXPECT_TRUE(pc.Can_Get_Hit);
    EXPECT_FALSE(f.stick->Stop_JoyStick_During_Grab);
    EXPECT_TRUE(f.stick->returnToStartPos);
    // The count covers the whole test, so the reset restores the HUD once and the camera events
    // before it add nothing.
    EXPECT_EQ(f.hud->restored, 1);
}

TEST_F(AnimationEvents, TheMagicKickPosesTheFirstLivingEnemy) {
    Fight f;
    f.Fighter();
    EnemyAI& enemy = f.Enemy({-1.0f, 0.0f, 0.0f});
    f.Steps(2);
    f.bridge().SetDirection(DIRECTION::Left);
    Model(f).SendMessage("Set_Enemy_Pose_For_Magic_Kick");
    // Facing left means looking along -z, although the fighters stand in a row along x.
    EXPECT_NEAR(enemy.transform().forward().z, -1.0f, 1e-4f) << "turned to the player's facing";
    EXPECT_TRUE(enemy.animator->animator->GetBool("Grabed"));
}

// Every move the player's records name plays a clip whose striking frame comes before the
// record hands back to ready, and the gated moves open their gate again from the clip.
TEST_F(AnimationEvents, TheShippedMovesStrikeInTimeAndReopenTheirGates) {
    Fight f;
    f.Fighter();
    PlayerCombat& pc = f.combat();
    const auto controller = engine::Assets::Load<engine::AnimController>("anim/player.controller");
    // Follows the controller from a trigger to its clip: a condition holds an index into the
    // parameters and a transition an index into the states. The first transition with a matching
    // condition wins, and null means that no any-state transition listens to the trigger.
    const auto clipOf = [&](const std::string& trigger) -> const engine::AnimClip* {
        for (const auto& t : controller->anyStateTransitions) {
            for (const auto& cond : t.conditions) {
                if (controller->parameters[cond.parameter].name == trigger) return controller->states[t.to].clip.get();
            }
        }
        return nullptr;
    };
    // Gives the time of the first event with that method, or -1 if the clip has none, so a check
    // that the time is above 0 also fails for a missing event.
    const auto eventTime = [](const engine::AnimClip& clip, const std::string& method) {
        for (const auto& e : clip.events) {
            if (e.method == method) return e.time;
        }
        return -1.0f;
    };
    struct Move {
        const DamageObject* record;
        bool gated;  // waits for Allow_Attack
    };
    std::vector<Move> moves;
    // The moves point at the player's own records, so these lists must stay unchanged until the
    // loop below is done.
    for (const auto* chain : {&pc.PunchCombo, &pc.KickCombo, &pc.GRABCOMBO}) {
        for (const DamageObject& d : *chain) moves.push_back({&d, false});
    }
    for (const DamageObject* d : {&pc.grabCombo, &pc.MAGICKICK, &pc.GroundPunchData, &pc.GroundKickData}) moves.push_back({d, false});
    for (const DamageObject* d : {&pc.RunningPunch, &pc.RunningKick, &pc.BoxingPunch1, &pc.BoxingPunch2, &pc.BoxingPunch3,
                                  &pc.BoxingPunch4, &pc.BoxingPunch5}) {
        moves.push_back({d, true});
    }
    for (const auto* swings : {&pc.BaseBallBat_Attack, &pc.SwordAttack}) {
        for (const DamageObject& d : *swings) moves.push_back({&d, true});
    }
    for (const Move& m : moves) {
        SCOPED_TRACE(m.record->animTrigger);
        const engine::AnimClip* clip = clipOf(m.record->animTrigger);
        // Stops the test here, since the clip is read on the next line.
        ASSERT_NE(clip, nullptr) << "a state for the trigger";
        const float strike = eventTime(*clip, "Check4Hit");
        EXPECT_GT(strike, 0.0f);
        EXPECT_LT(strike, m.record->duration);
        EXPECT_GT(m.record->CollSize, 0.0f);
        if (m.gated) {
            const float allow = eventTime(*clip, "Allow_Attack");
            // A gated move must keep the order strike, gate, end. With a duration of 0.5, a strike
            // at 0.2 and a gate at 0.45 pass, while a gate at 0.15 fails for opening before the
            // blow. A clip without Allow_Attack gives -1 and fails too.
            EXPECT_GT(allow, strike);
            EXPECT_LE(allow, m.record->duration);
        }
    }
    // The jump kick is only asked to have a clip; it is not among the moves whose times are
    // compared above.
    ASSERT_NE(clipOf(pc.JumpKickData.animTrigger), nullptr);
    EXPECT_LT(eventTime(*clipOf(pc.RunningKick.animTrigger), "Reset_After_Magic_Kick"), pc.RunningKick.duration)
        << "the power kick's protection ends with the kick";
    const engine::AnimClip* magic = clipOf("MAGICKICK");
    EXPECT_LT(eventTime(*magic, "Reset_After_Magic_Kick"), pc.MAGICKICK.duration);
    // Above -1 means only that the event exists; it may lie at the very start of the clip.
    EXPECT_GT(eventTime(*magic, "Set_Enemy_Pose_For_Magic_Kick"), -1.0f);
}

}  // namespace
}  // namespace fight_test
