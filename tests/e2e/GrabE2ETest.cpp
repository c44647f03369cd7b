// The grab chain and the magic kick in the shipped level "1": the chain seizes, holds and
// throws a lone enemy; a jump in the middle lets it go (and any enemy whose AI was off);
// a move after the throw lets nobody go; a stalled chain lets go after two seconds unless
// the chain moved on; the magic kick carries the fighter with its root motion and clears
// its effects away.
#include <string>
#include <vector>

#include "StreetEnemies.h"
#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitAnimator.h"

namespace {

using engine::GameObject;
using U = UNITSTATE;

class Grab : public e2e::StreetEnemies {
protected:
    // A fresh level with one enemy close in front of the fighter, who looks at screen
    // right (world -x).
    EnemyAI& LoneEnemy(float ahead = 0.8f) {
        Start();
        ClearStreet();
        EnemyAI& enemy = Spawn(PlayerAt() + glm::vec3(-ahead, 0.0f, 0.0f));
        Step(5);
        return enemy;
    }
    PlayerCombat& Fighter() { return *Player()->GetComponent<PlayerCombat>(); }
    U State() { return Player()->GetComponent<UnitState>()->currentState; }
    engine::Animator& Model() { return *Fighter().animator->animator; }
    static engine::Animator& ModelOf(const EnemyAI& e) { return *e.animator->animator; }
    std::string LastBlow() { return Fighter().lastAttack ? Fighter().lastAttack->animTrigger : ""; }
    static void Raise(const char* action) { InputManager::onInputEvent.Raise(action, BUTTONSTATE::PRESS); }
    // Seized and not let go: its AI stays off until a release or the throw.
    static bool Held(const EnemyAI& e) { return !e.enableAI && !Down(e); }
    // Steps until `done` holds, at most `seconds`; false when it never did.
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Presses the grab key (or taps the GRAB button) and waits until the blow named
    // `trigger` has started.
    bool GrabStep(const char* trigger) {
        if (touch) {
            Tap(CentreOf("IngameGUI/InGamePanel/Controls/TouchControls/Fight_Controls/Grab"));
        } else {
            PressKey("H");
        }
        return StepUntil([&] { return LastBlow() == trigger; }, 1.0f);
    }
    // Seizes the enemy in front: true once it is held.
    bool Seize(const EnemyAI& enemy) { return GrabStep("GRABCOMBOGRAB") && StepUntil([&] { return Held(enemy); }, 0.5f); }

    bool touch = false;
};

TEST_F(Grab, TheChainSeizesHoldsAndThrowsTheEnemyWithTheFighterProtectedAndTheStickFrozen) {
    for (bool byTouch : {false, true}) {
        SCOPED_TRACE(byTouch ? "the GRAB button" : "the grab key");
        touch = byTouch;
        EnemyAI& enemy = LoneEnemy();
        ASSERT_TRUE(Seize(enemy)) << "the grab seizes the enemy in front";
        const GameObject* grabPoint = Player()->GetComponent<UnitState>()->point_for_Grab.get();
        EXPECT_NEAR(enemy.transform().position().x, grabPoint->transform().position().x, 0.05f) << "held at the grab point";
        EXPECT_TRUE(StepUntil([&] { return ModelOf(enemy).currentStateName() == "Grabbed"; }, 0.2f)) << "posed as seized";

        const std::vector<std::pair<const char*, const char*>> steps = {
            {"GRABCOMBOHIT1", "GrabKnee"}, {"GRABCOMBOHIT2", "GrabHeadbutt"}, {"GRABCOMBOHIT3KNOCK", "GrabThrow"}};
        for (const auto& [trigger, clip] : steps) {
            SCOPED_TRACE(trigger);
            EXPECT_FALSE(Fighter().Can_Get_Hit) << "protected while the enemy is held";
            EXPECT_TRUE(Stick().Stop_JoyStick_During_Grab) << "the stick is frozen while the enemy is held";
            ASSERT_TRUE(GrabStep(trigger));
            Step(3);
            EXPECT_EQ(Model().currentStateName(), clip);
            if (std::string(trigger) != "GRABCOMBOHIT3KNOCK") {
                EXPECT_TRUE(Held(enemy)) << "the blow leaves it held";
            }
        }
        EXPECT_TRUE(Fighter().Can_Get_Hit) << "the throw gives the protection back when it starts";
        ASSERT_TRUE(StepUntil([&] { return Down(enemy); }, 1.0f)) << "thrown to the ground";
        EXPECT_TRUE(enemy.enableAI) << "its AI is back on";
        ASSERT_TRUE(StepUntil([&] { return enemy.enemyState == U::KNOCKDOWNGROUNDED; }, 2.0f));
        EXPECT_FALSE(Stick().Stop_JoyStick_During_Grab);
        EXPECT_FALSE(enemy.Allowed_Grab) << "no grab again until it stands up";
    }
}

TEST_F(Grab, AJumpMidChainFreesTheHeldEnemyAndAnyWhoseAIWasOffThenTheFighterAPhysicsStepLater) {
    EnemyAI& enemy = LoneEnemy();
    // Far behind, being walked round the fighter by the edge walk-around, which switched
    // its AI off.
    EnemyAI& walked = Spawn(PlayerAt() + glm::vec3(6.0f, 0.0f, 0.5f));
    Step();
    walked.enableAI = false;
    walked.enemyState = U::WALK;
    Fighter().Enemy_Near_Player = &walked.gameObject();
    Fighter().Move_Towards_Back = true;

    ASSERT_TRUE(Seize(enemy));
    ASSERT_TRUE(GrabStep("GRABCOMBOHIT1"));
    Raise("Jump");
    for (const EnemyAI* e : {&enemy, &walked}) {
        EXPECT_TRUE(e->enableAI);
        EXPECT_EQ(e->enemyState, U::IDLE);
        EXPECT_TRUE(e->Allowed_Grab);
    }
    EXPECT_TRUE(ModelOf(enemy).GetBool("Idle"));
    EXPECT_TRUE(ModelOf(enemy).GetBool("IDLE_VUSK_ENEMY"));
    EXPECT_FALSE(Fighter().Can_Get_Hit) << "the fighter is protected until the next physics step";
    EXPECT_TRUE(Stick().Stop_JoyStick_During_Grab);
    Step();
    EXPECT_TRUE(Fighter().Can_Get_Hit);
    EXPECT_FALSE(Stick().Stop_JoyStick_During_Grab);
    EXPECT_TRUE(StepUntil([&] { return ModelOf(enemy).currentStateName() == "IdleVusk"; }, 0.3f)) << "the enemy shakes it off";
}

TEST_F(Grab, AfterTheThrowALaterMoveLetsNobodyGo) {
    EnemyAI& enemy = LoneEnemy();
    ASSERT_TRUE(Seize(enemy));
    for (const char* trigger : {"GRABCOMBOHIT1", "GRABCOMBOHIT2", "GRABCOMBOHIT3KNOCK"}) ASSERT_TRUE(GrabStep(trigger));
    ASSERT_TRUE(StepUntil([&] { return State() == U::IDLE; }, 1.5f));
    EnemyAI& bystander = Spawn(PlayerAt() + glm::vec3(6.0f, 0.0f, 0.5f));
    Step();
    bystander.enableAI = false;
    PressKey("J");
    EXPECT_EQ(LastBlow(), "Punch1");
    EXPECT_FALSE(bystander.enableAI) << "the finished chain holds nobody to let go";
}

TEST_F(Grab, AStalledChainLetsGoAfterTwoSecondsUnlessTheChainMovedOn) {
    struct Case {
        const char* name;
        float kneeAt;     // seconds after the seize when the knee is pressed; < 0: never
        float timeScale;  // during the chain (slow motion stretches a step past the wait)
        float heldUntil;  // seconds after the seize the enemy is still held at least
        float freedBy;    // ... and let go by
        bool letGo;
    };
    const Case cases[] = {
        {"stalled", -1.0f, 1.0f, 1.9f, 2.2f, true},
        {"another blow started", 0.7f, 1.0f, 2.5f, 2.9f, true},
        {"a further step queued", 0.1f, 0.2f, 2.5f, 2.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyAI& enemy = LoneEnemy();
        const double seized = engine::Time::unscaledTime();
        engine::Time::SetTimeScale(c.timeScale);
        const auto since = [&] { return static_cast<float>(engine::Time::unscaledTime() - seized); };
        bool pressed = false;
        const auto tick = [&] {
            if (c.kneeAt < 0.0f || pressed || since() < c.kneeAt) return Step();
            PressKey("H");
            pressed = true;
            if (c.timeScale < 1.0f) {
                EXPECT_TRUE(Fighter().continueGRABCOMBO) << "the knee waits for the seize to end";
            }
        };
        ASSERT_TRUE(GrabStep("GRABCOMBOGRAB"));
        while (!Held(enemy) && since() < 1.5f) tick();
        while (since() < c.heldUntil) {
            ASSERT_TRUE(Held(enemy)) << "let go at " << since() << " s";
            tick();
        }
        while (Held(enemy) && since() < c.freedBy) tick();
        engine::Time::SetTimeScale(1.0f);
        if (!c.letGo) continue;
        ASSERT_FALSE(Held(enemy)) << "never let go";
        EXPECT_EQ(State(), U::IDLE);
        EXPECT_FALSE(Fighter().Can_Get_Hit) << "until the next physics step";
        Step();
        EXPECT_TRUE(Fighter().Can_Get_Hit);
        EXPECT_FALSE(Stick().Stop_JoyStick_During_Grab);
    }
}

TEST_F(Grab, TheMagicKickCarriesTheFighterByRootMotionAndClearsItsEffectsAway) {
    EnemyAI& enemy = LoneEnemy(2.1f);
    PlayerCombat& pc = Fighter();
    GameObject* marker = pc.PLayer_Magic_Kick_Pos_OBJ.get();
    ASSERT_NE(marker, nullptr);
    const glm::vec3 markerRest = marker->transform().localPosition();
    GameObject* burst = pc.Partical_After_Player_Reached.get();
    GameObject* mark = enemy.Partical_For_Magic_Kick.get();
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(mark, nullptr);
    const float startX = PlayerAt().x;

    Raise("MAGICKICK");
    EXPECT_EQ(State(), U::MAGICKICK);
    EXPECT_TRUE(Model().applyRootMotion);
    EXPECT_TRUE(mark->activeSelf()) << "the enemy is marked for the kick";
    EXPECT_EQ(marker->transform().parent(), nullptr) << "the marker stays where the kick began";
    ASSERT_TRUE(StepUntil([&] { return ModelOf(enemy).currentStateName() == "Grabbed"; }, 0.3f)) << "the enemy is posed";
    EXPECT_GT(glm::dot(enemy.transform().forward(), Player()->transform().forward()), 0.99f) << "turned to the fighter's facing";
    ASSERT_TRUE(StepUntil([&] { return burst->activeSelf(); }, 1.0f)) << "the kick lands with a burst";
    EXPECT_TRUE(StepUntil([&] { return Down(enemy); }, 0.5f)) << "and knocks the enemy down";
    ASSERT_TRUE(StepUntil([&] { return State() == U::IDLE; }, 1.0f));

    EXPECT_NEAR(startX - PlayerAt().x, 2.1f, 0.25f) << "the fighter flew the kick's length towards screen right";
    EXPECT_FALSE(Model().applyRootMotion);
    EXPECT_LT(glm::length(Model().transform().localPosition()), 0.05f) << "the model stays on its fighter";
    EXPECT_TRUE(pc.Can_Get_Hit);
    EXPECT_FALSE(Stick().Stop_JoyStick_During_Grab);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(marker->transform().parent(), &pc.Cam->transform()) << "the marker is back under the camera rig";
    EXPECT_EQ(marker->transform().localPosition(), markerRest);
}

}  // namespace
