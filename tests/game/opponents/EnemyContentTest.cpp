// The shipped enemies: their prefabs, attack tuning, animator controller and clips.
#include <algorithm>
#include <set>

#include "engine/anim/AnimClip.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MannequinRenderer.h"
#include "tests/game/opponents/EnemyBodyFixture.h"
#include "game/opponents/EnemyAI.h"

namespace enemy_body_test {
namespace {

using U = UNITSTATE;

// The size of this list is also the expected number of different looks and MaxHp values, so a new
// entry needs its own look and its own health. A name starting with "boss_" must belong to a
// prefab whose HealthSystem has IsBoss set, and the other names must not.
const std::vector<std::string> kEnemies{"enemy_thug", "enemy_punk", "enemy_bruiser", "boss_butcher", "boss_kingpin"};

// The pointer comparison in the prefab test relies on loading this path again giving the same
// controller object that the prefab's animator holds.
std::shared_ptr<engine::AnimController> EnemyController() {
    return engine::Assets::Load<engine::AnimController>("anim/enemy.controller");
}

// Records the clip events the bridge would receive, with the animator's time.
class ClipEvents : public engine::Behaviour {
    ALLEY_COMPONENT(ClipEvents, Behaviour)

public:
    // Kept in order of arrival. Tests check the size as well as the first entry, so an event that
    // fires twice or a stray one of the other kind is noticed.
    std::vector<std::pair<std::string, float>> calls;
    void Check4Hit() { calls.emplace_back("Check4Hit", engine::Time::time()); }
    void Ready() { calls.emplace_back("Ready", engine::Time::time()); }
};

ALLEY_TYPE(ClipEvents)
void ClipEvents::Describe(engine::Schema<ClipEvents>& s) {
    // A clip event names its method as text, so both methods are registered under the exact
    // strings the clips carry.
    s.method("Check4Hit", &ClipEvents::Check4Hit).method("Ready", &ClipEvents::Ready);
}

// Offers two subjects: Spawn builds a whole prefab for checks on stored data, while Model builds a
// bare animator for checks on the controller's transitions, with no AI to set parameters behind
// the test's back.
class EnemyContentTest : public EnemyBodyTest {
protected:
    EnemyAI& Spawn(const std::string& prefab, const glm::vec3& at = glm::vec3(0.0f)) {
        // The prefab must carry EnemyAI on its root, because the lookup below is dereferenced
        // directly. The quaternion has w first, so (1, 0, 0, 0) means no rotation.
        engine::GameObject& go = world.Instantiate(world.scenes().Prefab(prefab), at, glm::quat(1, 0, 0, 0));
        return *go.GetComponent<EnemyAI>();
    }

    // A model with the enemy controller and an event recorder instead of the bridge.
    engine::Animator& Model() {
        engine::GameObject& model = world.CreateGameObject("Model");
        auto& animator = model.AddComponent<engine::Animator>();
        animator.SetController(EnemyController());
        // The recorder sits on the same object as the Animator. Calling Model again points events
        // at the newer recorder.
        events = &model.AddComponent<ClipEvents>();
        return animator;
    }

    // Null until Model has run; the world owns the component.
    ClipEvents* events = nullptr;
};

TEST_F(EnemyContentTest, EveryEnemyIsABodyWithAModelAndTheKindsDiffer) {
    // Sets drop duplicates, so comparing their sizes with the number of enemies after the loop
    // shows whether two kinds share a value.
    std::set<std::string> looks;
    std::set<int> healths;
    std::set<float> speeds;
    for (const std::string& name : kEnemies) {
        SCOPED_TRACE(name);
        EnemyAI& e = Spawn(name);
        engine::GameObject& go = e.gameObject();
        EXPECT_TRUE(go.CompareTag("Enemy"));
        EXPECT_EQ(go.layer(), engine::Layers::NameToLayer("Enemy"));
        EXPECT_TRUE(e.enableAI);
        // An assertion rather than an expectation, since the following checks dereference animator
        // and GFX.
        ASSERT_TRUE(e.animator && e.GFX && e.rb && e.capsule && e.mesh && e.weaponBone);
        EXPECT_EQ(e.animator->animator->controller(), EnemyController());
        const auto* drawn = e.GFX->GetComponent<engine::MannequinRenderer>();
        ASSERT_NE(drawn, nullptr);
        ASSERT_TRUE(drawn->look);
        looks.insert(drawn->look->key);
        const HealthSystem* health = go.GetComponent<HealthSystem>();
        ASSERT_NE(health, nullptr);
        // rfind with start position 0 is a prefix test: it gives 0 for "boss_butcher" and npos for
        // "enemy_thug".
        EXPECT_EQ(health->IsBoss, name.rfind("boss_", 0) == 0);
        healths.insert(health->MaxHp);
        speeds.insert(e.walkSpeed);
        EXPECT_NE(std::find(e.HitableStates.begin(), e.HitableStates.end(), U::KNOCKDOWNGROUNDED), e.HitableStates.end())
            << "ground attacks must reach it lying down";
        EXPECT_FALSE(e.AttackList.empty());
        // Compares the whole mask, so an extra layer fails just as a missing one does.
        EXPECT_EQ(e.CollisionLayer.value, engine::Layers::GetMask({"Environment"}));
        EXPECT_TRUE(e.pickARandomName ? static_cast<bool>(e.enemyNamesList) : !e.enemyName.empty()) << "a name to show";
    }
    EXPECT_EQ(looks.size(), kEnemies.size());
    EXPECT_EQ(healths.size(), kEnemies.size());
    // Looser than the two checks above: with five enemies, one pair may share a walking speed.
    EXPECT_GE(speeds.size(), 4u);
}

TEST_F(EnemyContentTest, EveryBlowLandsOnThePlayerFromWhereTheEnemyAttacksAndHasAClipThatStrikes) {
    const auto controller = EnemyController();
    constexpr float kPlayerRadius = 0.3f;
    constexpr float kPlayerHeight = 1.8f;
    for (const std::string& name : kEnemies) {
        EnemyAI& e = Spawn(name);
        for (const DamageObject& a : e.AttackList) {
            SCOPED_TRACE(name + " " + a.animTrigger);
            EXPECT_GT(a.damage, 0);
            EXPECT_FALSE(a.hitSFX.empty());
            // Attack range is measured centre to centre along the street.
            for (const float reach : {e.attackRangeDistance, 0.8f}) {
                // The hit box is centred collDistance in front of the enemy, and it touches the
                // player when the gap between centres is less than half the box plus the player's
                // radius. With a CollSize of 0.6, collDistance must be less than 0.3 + 0.3 = 0.6
                // away from the reach.
                EXPECT_LT(std::abs(reach - a.collDistance), a.CollSize / 2 + kPlayerRadius) << "at " << reach;
            }
            // The same overlap test vertically: the top of the box must be above the ground and
            // its bottom below the player's head at 1.8.
            EXPECT_GT(a.collHeight + a.CollSize / 2, 0.0f);
            EXPECT_LT(a.collHeight - a.CollSize / 2, kPlayerHeight);
            EXPECT_GE(a.duration, 0.4f);
            const int parameter = controller->FindParameter(a.animTrigger);
            ASSERT_GE(parameter, 0);
            EXPECT_EQ(controller->parameters[parameter].kind, engine::AnimController::ParameterKind::Trigger);
            // The attack's trigger and the state it leads to must share one name, because the clip
            // is looked up through a state called like the trigger.
            const int state = controller->FindState(a.animTrigger);
            ASSERT_GE(state, 0);
            const engine::AnimClip& clip = *controller->states[state].clip;
            const auto strike = std::find_if(clip.events.begin(), clip.events.end(), [](const auto& ev) { return ev.method == "Check4Hit"; });
            ASSERT_NE(strike, clip.events.end());
            EXPECT_LT(strike->time, a.duration) << "the blow lands before the enemy is ready again";
            // The clip may outlast the attack by a tenth of a second at most; a longer one would
            // still be playing well after the enemy is ready again.
            EXPECT_LE(clip.length, a.duration + 0.1f);
        }
    }
}

// The player's power kick dashes to the marker and kicks from there, and the edge
// walk-around only sends enemies that may cross the street's walls.
TEST_F(EnemyContentTest, EveryEnemyHasARunningKickMarkerInFrontAndMayBeWalkedRoundThePlayer) {
    constexpr float kRunningKickReach = 0.9f;  // the fighter's running kick, centre to box centre
    for (const std::string& name : kEnemies) {
        SCOPED_TRACE(name);
        // Placed away from the origin, so a marker left at a fixed world position cannot pass as
        // an offset from the enemy.
        EnemyAI& e = Spawn(name, {3.0f, 0.0f, 1.0f});
        EXPECT_TRUE(e.Allow_Cross_Wall_Enemy);
        EXPECT_EQ(e.PropLayer.value, engine::Layers::GetMask({"DestroyableObject"})) << "walks round crates";
        ASSERT_TRUE(e.animator);
        const engine::GameObject* marker = e.animator->Pos_For_Running_Kick.get();
        ASSERT_NE(marker, nullptr);
        for (const DIRECTION facing : {DIRECTION::Left, DIRECTION::Right}) {
            // No frame runs between the turn and the measurement, so TurnToDir has to move the
            // marker at once.
            e.TurnToDir(facing);
            const glm::vec3 offset = marker->transform().position() - e.transform().position();
            // The numeric value of the facing supplies the sign of x, so one check serves both
            // sides: the product is positive when the marker is in front. The accepted range is
            // 0.95 to 1.05, a little beyond the kick's own reach.
            EXPECT_NEAR(offset.x * static_cast<float>(facing), kRunningKickReach + 0.1f, 0.05f) << "in front";
            EXPECT_NEAR(offset.z, 0.0f, 1e-3f);
            EXPECT_NEAR(offset.y, 0.0f, 1e-3f);
        }
    }
}

TEST_F(EnemyContentTest, TheControllerHasEveryParameterTheEnemyBodySets) {
    using Kind = engine::AnimController::ParameterKind;
    const auto controller = EnemyController();
    struct Parameter {
        const char* name;
        Kind kind;
    };
    // The kind is checked along with the name, because FindParameter goes by name alone and would
    // also find a Bool where the enemy fires a trigger.
    for (const Parameter& p : {Parameter{"Idle", Kind::Trigger}, Parameter{"MovementSpeed", Kind::Float}, Parameter{"Hit1", Kind::Trigger},
                               Parameter{"Hit2", Kind::Trigger}, Parameter{"Defend", Kind::Trigger}, Parameter{"Grabed", Kind::Trigger},
                               Parameter{"GRABHIT", Kind::Trigger}, Parameter{"KnockDown_Up", Kind::Trigger},
                               Parameter{"KnockDown_Down", Kind::Trigger}, Parameter{"KnockDown_End", Kind::Trigger},
                               Parameter{"StandUp", Kind::Trigger}, Parameter{"GroundHit", Kind::Trigger}, Parameter{"Death", Kind::Trigger},
                               Parameter{"isDead", Kind::Bool}, Parameter{"Move_Wall", Kind::Trigger},
                               Parameter{"IDLE_VUSK_ENEMY", Kind::Trigger}, Parameter{"PickUpRock", Kind::Trigger}}) {
        const int i = controller->FindParameter(p.name);
        ASSERT_GE(i, 0) << p.name;
        EXPECT_EQ(controller->parameters[i].kind, p.kind) << p.name;
    }
}

TEST_F(EnemyContentTest, AnAttackPlaysThroughAndStrikesOnceWhileTheIdleTriggerIsHeld) {
    engine::Animator& animator = Model();
    Steps(2);
    // An enemy waiting in attack range calls Ready every frame, which fires "Idle".
    animator.SetTrigger("Idle");
    // The idle model has no use for the trigger, so it is still pending when the punch starts. A
    // transition out of the punch that listens to "Idle" would cut the attack short here.
    Steps(3);
    animator.SetTrigger("Punch1");
    const float started = engine::Time::time();
    Steps(1);
    EXPECT_EQ(animator.currentStateName(), "Punch1");
    Steps(10);
    EXPECT_EQ(animator.currentStateName(), "Punch1") << "not cut short by the waiting trigger";
    ASSERT_EQ(events->calls.size(), 1u);
    EXPECT_EQ(events->calls[0].first, "Check4Hit");
    // Accepts a strike between 0.079 and 0.161 seconds after the trigger was set.
    EXPECT_NEAR(events->calls[0].second - started, 0.12f, 0.041f);
    // By now 36 frames have passed since the trigger, enough for the punch to end by itself. The
    // unchanged count shows that leaving the clip does not strike again.
    Steps(25);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(events->calls.size(), 1u);
}

TEST_F(EnemyContentTest, TheKnockDownTriggersWalkTheModelThroughFlightLandingLyingAndGettingUp) {
    engine::Animator& animator = Model();
    Steps(2);
    struct Step {
        const char* trigger;
        const char* state;
        int frames;
    };
    // The rows depend on their order, each starting in the state the row before left. "GroundHit"
    // is expected to be back in "Lying" after 40 frames, and the last row sets no trigger, so the
    // stand-up has to return to "Idle" unaided.
    for (const Step& s : {Step{"KnockDown_Up", "KnockUp", 20}, Step{"KnockDown_Down", "KnockFall", 20}, Step{"KnockDown_End", "Lying", 30},
                          Step{"GroundHit", "Lying", 40}, Step{"StandUp", "StandUp", 5}, Step{nullptr, "Idle", 60}}) {
        if (s.trigger) animator.SetTrigger(s.trigger);
        Steps(s.frames);
        EXPECT_EQ(animator.currentStateName(), s.state) << (s.trigger ? s.trigger : "after the stand-up");
    }
}

TEST_F(EnemyContentTest, TheDeathPoseHoldsWhileTheDeadEnemyIsToldToIdleEveryFrame) {
    engine::Animator& animator = Model();
    Steps(2);
    animator.SetBool("isDead", true);
    animator.SetTrigger("Death");
    // The bool stays set while the trigger is used up, and the loop then repeats what could pull
    // the model back to idle for 150 frames.
    for (int i = 0; i < 150; ++i) {
        animator.SetTrigger("Idle");
        animator.SetFloat("MovementSpeed", 0.0f);
        Steps(1);
    }
    EXPECT_EQ(animator.currentStateName(), "Death");
}

TEST_F(EnemyContentTest, TheBlockClipEndsTheBlockWithReady) {
    engine::Animator& animator = Model();
    Steps(2);
    animator.SetTrigger("Defend");
    Steps(30);
    // A single call that is "Ready" also proves that the block clip carries no strike.
    ASSERT_EQ(events->calls.size(), 1u);
    EXPECT_EQ(events->calls[0].first, "Ready");
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(EnemyContentTest, WalkingForwardAndBackPlaysTheWalkAndStandingStill) {
    engine::Animator& animator = Model();
    Steps(2);
    struct Case {
        float speed;
        const char* state;
    };
    // The sign of the speed picks the clip. The zero between the two walks makes the model leave
    // "Walk" before it is asked to walk back.
    for (const Case c : {Case{3.8f, "Walk"}, Case{0.0f, "Idle"}, Case{-1.4f, "WalkBack"}, Case{0.0f, "Idle"}}) {
        animator.SetFloat("MovementSpeed", c.speed);
        Steps(10);
        EXPECT_EQ(animator.currentStateName(), c.state) << c.speed;
    }
}

}  // namespace
}  // namespace enemy_body_test
