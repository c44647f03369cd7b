// The player's fighter in the shipped level scene "1", after the tap, driven through the
// input hub the way the touch controls and keys drive it. The opening group stands still
// (AI off) unless a case moves one of them into place, so only the fighter's own rules play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/match/game_starter.h"
#include "game/opponents/EnemyAI.h"
#include "game/progression/game_data.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

using U = UNITSTATE;

// Loads the shipped scene into a fresh world for each case and keeps raw pointers to the fighter
// and the input hub, which that world owns. Input goes in through Stick and Press, time passes
// through Frames, and results are read back from the fighter's components.
class FighterInLevel : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        InputManager::defendKeyDown = false;
        // Mode and level go into the selection record before the load, because objects read them
        // as they start; the fighter takes its depth band at that moment.
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = 1;
        world.scenes().LoadSceneNow("1");
        Frames(1);
        auto* starter = world.FindObjectOfType<game_starter>();
        ASSERT_NE(starter, nullptr);
        starter->start_the_game();
        player = engine::GameObject::FindWithTag("Player");
        hub = world.FindObjectOfType<InputManager>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(hub, nullptr);
        // This reaches the enemies that exist right now, so it has to come after the match has
        // started; one created later would keep its own setting.
        for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            if (auto* ai = e->GetComponent<EnemyAI>()) ai->enableAI = false;
        }
        Seconds(0.5f);
        ASSERT_TRUE(combat().isGrounded);
    }
    // The registry is class-wide and outlives the world, so entries left in it would point at
    // destroyed enemies in the next case.
    void TearDown() override { ClearEnemyRegistry(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60.0);
    }
    // Adding 0.5 rounds to the nearest frame: 0.6 s gives 36 frames even if the float product
    // falls just short of 36.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The condition is checked before each frame and once more after the last, so one that already
    // holds costs no time. It may also gather values as it runs, as the knock-down case does with
    // its peak height.
    template <class F>
    bool FramesUntil(F&& condition, float maxSeconds = 5.0f) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60.0f); ++i) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }
    void Stick(float x, float y) { hub->OnTouchScreenJoystickEvent({x, y}); }
    void Press(const char* action) { hub->OnTouchScreenInputEvent(action, BUTTONSTATE::PRESS); }

    PlayerCombat& combat() const { return *player->GetComponent<PlayerCombat>(); }
    UNITSTATE state() const { return player->GetComponent<UnitState>()->currentState; }
    glm::vec3 position() const { return player->transform().position(); }
    EnemyAI& FirstEnemy() const {
        engine::GameObject* e = engine::GameObject::FindWithTag("Enemy");
        EXPECT_NE(e, nullptr);
        return *e->GetComponent<EnemyAI>();
    }

    engine::World world;
    engine::GameObject* player = nullptr;
    InputManager* hub = nullptr;
};

TEST_F(FighterInLevel, RunTurnAndRunningPunchLungesTheNewWay) {
    Stick(-1.0f, 0.0f);  // towards +x, facing Left
    Press("Run");
    Seconds(0.6f);
    ASSERT_EQ(state(), U::RUN);
    Stick(1.0f, 0.0f);  // the turn, stick held
    Frames(1);
    ASSERT_EQ(state(), U::RUN);
    // Taken after the turn, so the run towards +x does not count against the lunge, which then has
    // 12 frames to cover 0.15.
    const float x = position().x;
    Press("Punch");
    ASSERT_EQ(state(), U::ATTACK);
    EXPECT_EQ(player->GetComponentInChildren<UnitAnimator>()->currentDirection, DIRECTION::Right);
    Seconds(0.2f);
    EXPECT_LT(position().x - x, -0.15f) << "the lunge goes the new facing way, towards -x";
}

TEST_F(FighterInLevel, OneButtonAttackInTheAirAtRunRangeThenOnTheGroundRunsIn) {
    EnemyAI& enemy = FirstEnemy();
    enemy.transform().SetPosition(position() + glm::vec3(-2.1f, 0.0f, 0.0f));
    enemy.currentDirection = DIRECTION::Left;  // facing the player
    enemy.enemyTactic = ENEMYTACTIC::ENGAGE;
    enemy.enemyState = U::IDLE;
    Frames(2);
    Press("Jump");
    ASSERT_TRUE(FramesUntil([&] { return position().y > 0.5f; }));
    // A gap of 2.1 is inside the run range, but run moves need the ground, so the jump must go on
    // undisturbed.
    Press("AllinOne");
    EXPECT_EQ(state(), U::JUMPING);
    ASSERT_TRUE(FramesUntil([&] { return state() == U::IDLE && combat().isGrounded; }));
    // The run range is narrow, so the gap is set again from where the fighter landed before the
    // second press.
    enemy.transform().SetPosition(position() + glm::vec3(-2.1f, 0.0f, 0.0f));
    Frames(1);
    Press("AllinOne");
    EXPECT_EQ(state(), U::ATTACK) << "the button still works after the jump";
}

TEST_F(FighterInLevel, HoldingTheStickStraightInDepthStaysInTheBandAndWalksBackIn) {
    const float band = player->GetComponent<PlayerMovement>()->Z_AxisMaxMovement;
    for (const float y : {-1.0f, 1.0f}) {
        SCOPED_TRACE(y < 0.0f ? "towards the viewer" : "away");
        float widest = 0.0f;
        Stick(0.0f, y);
        // Three seconds of held stick, with the widest depth kept from each frame, so a brief
        // overshoot is caught even if the fighter ends inside the band.
        for (int i = 0; i < 180; ++i) {
            Frames(1);
            widest = std::max(widest, std::abs(position().z));
        }
        EXPECT_LE(widest, band + 1e-3f);
        // Reversing for half a second must bring the fighter more than 0.5 inside the edge; one
        // stuck at the limit would fail here.
        Stick(0.0f, -y);
        Seconds(0.5f);
        EXPECT_LT(std::abs(position().z), band - 0.5f) << "back in";
        Stick(0.0f, 0.0f);
        Frames(2);
    }
}

// A knock-down throws a fighter up so that the middle of its body peaks at about a body's
// height: clear of the ground, well below the first-floor awnings (2.6 m).
TEST_F(FighterInLevel, KnockDownsThrowTheBodyAboutItsOwnHeight) {
    // Adds the capsule's own offset to the object's height, because the limits below are for the
    // middle of the body, not the feet.
    const auto centre = [](const engine::GameObject& g) {
        return g.transform().position().y + g.GetComponent<engine::CapsuleCollider>()->center.y;
    };
    EnemyAI& enemy = FirstEnemy();
    enemy.transform().SetPosition(position() + glm::vec3(3.0f, 0.0f, 0.0f));
    Frames(5);
    DamageObject blow(1, &enemy.gameObject());
    blow.knockDown = true;
    combat().Hit(blow);
    ASSERT_EQ(state(), U::KNOCKDOWN);
    float apex = 0.0f;
    ASSERT_TRUE(FramesUntil([&] {
        // Sampling inside the condition records the height on each frame of the flight, and
        // waiting for STANDUP makes sure that the peak has passed.
        apex = std::max(apex, centre(*player));
        return state() == U::STANDUP;
    }));
    EXPECT_GT(apex, 1.5f) << "the player";
    EXPECT_LT(apex, 2.0f) << "the player";

    Seconds(1.5f);
    DamageObject kick(1, player);
    kick.knockDown = true;
    enemy.Hit(kick);
    ASSERT_EQ(enemy.enemyState, U::KNOCKDOWN);
    float enemyApex = 0.0f;
    ASSERT_TRUE(FramesUntil([&] {
        enemyApex = std::max(enemyApex, centre(enemy.gameObject()));
        return enemy.enemyState == U::KNOCKDOWNGROUNDED;
    }));
    // Enemies vary their throw by a fifth either way.
    EXPECT_GT(enemyApex, 1.3f) << "the enemy";
    EXPECT_LT(enemyApex, 2.1f) << "the enemy";
}

}  // namespace
