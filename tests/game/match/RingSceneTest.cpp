// The boxing ring of game mode 3 in the shipped level scene: the gloved fighter on its
// corner, the ring's camera, one boxer of the level's own kind, the boxing buttons; the
// fight line along world z with the facing held Right; the one-button punch a boxing punch;
// no hit streak knocking the boxer down; and the boxer's guard against punches it sees.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MannequinRenderer.h"
#include "engine/ui/Text.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/UnitState.h"
#include "game/effects/RingCamera.h"
#include "game/match/ArenaStarter.h"
#include "game/match/LevelStyleControls.h"
#include "game/match/UIButton.h"
#include "game/match/game_starter.h"
#include "game/opponents/ArenaSpawner.h"
#include "game/opponents/BoxerAI.h"
#include "game/opponents/EnemyWave_System.h"
#include "game/progression/game_data.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

using U = UNITSTATE;
// Seconds per simulated frame. Steps and Seconds both advance the world by this fixed amount, so
// timings in the cases turn into exact frame counts.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kBoxing = 3;

// The calls have an order: Load fills arena, player and boxer, then StartBout fills hub, which
// Stick and Press need. The pointers are not owned here; they refer to objects of the scene loaded
// last, so each further Load must be followed by StartBout before the controls are used again.
class Ring : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        // The flag is static and outlives a test's world, so a guard still held at the end of one
        // case would carry into the next.
        InputManager::defendKeyDown = false;
    }
    void TearDown() override {
        // The enemy registry and the mode number live outside the world member. Both are put back
        // here so that later tests in the same process do not inherit the ring's boxer or its
        // mode.
        ClearEnemyRegistry();
        game_data::Instance()->ModeNo = 1;
    }

    // Returns void because gtest's ASSERT macros need a void function. Mode and level are set
    // before the scene is loaded, and one frame runs before the arena and the two fighters are
    // looked up by mode and tag.
    void Load(int level) {
        game_data::Instance()->ModeNo = kBoxing;
        game_data::Instance()->level_no = level;
        world.scenes().LoadSceneNow("1");
        Steps(1);
        arena = ArenaStarter::ForMode(kBoxing);
        ASSERT_NE(arena, nullptr);
        player = engine::GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        engine::GameObject* opponent = engine::GameObject::FindWithTag("Enemy");
        ASSERT_NE(opponent, nullptr);
        boxer = opponent->GetComponent<BoxerAI>();
        ASSERT_NE(boxer, nullptr);
    }
    // Tapped in, with the boxer standing by (its AI off) unless a case wakes it.
    void StartBout() {
        arena->Starter->start_the_game();
        hub = world.FindObjectOfType<InputManager>();
        ASSERT_NE(hub, nullptr);
        // With the AI off the boxer neither strikes nor guards by itself, so the cases measure
        // only what the player's input does.
        boxer->enableAI = false;
        // Half a second is 30 frames; the fighter must be standing on the ground before a case
        // sends any input.
        Seconds(0.5f);
        ASSERT_TRUE(combat().isGrounded);
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Adding 0.5 before the cast rounds to the nearest frame. 0.7f is stored slightly below 0.7
    // and gives about 41.9999993 frames, which plain truncation would turn into 41 instead of 42.
    void Seconds(float s) { Steps(static_cast<int>(s / kFrame + 0.5)); }
    void Stick(float x, float y) { hub->OnTouchScreenJoystickEvent({x, y}); }
    void Press(const std::string& action) { hub->OnTouchScreenInputEvent(action, BUTTONSTATE::PRESS); }

    PlayerCombat& combat() const { return *player->GetComponent<PlayerCombat>(); }
    U state() const { return player->GetComponent<UnitState>()->currentState; }
    glm::vec3 position() const { return player->transform().position(); }
    // The boxer on its line beside the fighter, at a gap along the fight line.
    void SquareUp(float gap) {
        // The fight line runs along z, so the gap goes on z, while x is shifted by the boxer's own
        // lineOffset. The place is taken from where the fighter stands now, so the call can be
        // repeated after either of them has moved.
        boxer->transform().SetPosition(position() + glm::vec3(-boxer->lineOffset, 0.0f, gap));
        // Forced back to idle so that a reaction left over from an earlier blow does not affect
        // the next one.
        boxer->enemyState = U::IDLE;
        Steps(1);
    }
    // Compares addresses, not contents: the attack must be one of the fighter's own five boxing
    // punches. A copy with equal values gives false, and so does null.
    bool IsBoxingPunch(const DamageObject* d) const {
        const PlayerCombat& c = combat();
        return d == &c.BoxingPunch1 || d == &c.BoxingPunch2 || d == &c.BoxingPunch3 || d == &c.BoxingPunch4 ||
               d == &c.BoxingPunch5;
    }

    engine::World world;
    ArenaStarter* arena = nullptr;
    engine::GameObject* player = nullptr;
    BoxerAI* boxer = nullptr;
    InputManager* hub = nullptr;
};

TEST_F(Ring, EveryLevelBuildsTheRingWithItsBoxerCameraAndButtons) {
    for (const int level : {1, 7, 12}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Emptied before the load so that every line found afterwards comes from this level; a
        // single logged line fails the case.
        engine::Log::Clear();
        Load(level);
        for (const std::string& line : engine::Log::Lines()) ADD_FAILURE() << line;

        EXPECT_EQ(player, arena->fighter());
        EXPECT_EQ(player->transform().position().z, arena->FighterStart->transform().position().z);
        EXPECT_FLOAT_EQ(player->GetComponent<PlayerMovement>()->Z_AxisMaxMovement, 4.0f);
        const auto* gloves = player->GetComponentInChildren<engine::MannequinRenderer>();
        ASSERT_NE(gloves, nullptr);
        EXPECT_TRUE(gloves->look && gloves->look->gloved()) << "the fighter boxes in gloves";
        EXPECT_NE(engine::GameObject::Find("Corner Pad +1+1"), nullptr) << "the ring was built";

        // One opponent a bout, of the level's own kind, in the opposite corner.
        EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
        // The list is indexed by the level number itself, so level 1 reads entry 1 and not entry
        // 0.
        const auto& kinds = arena->Spawner->LevelOpponents[static_cast<size_t>(level)].Kinds;
        ASSERT_EQ(kinds.size(), 1u);
        // The spawned boxer carries the name of its kind plus the clone suffix, which ties it to
        // the level's list and not just to the Enemy tag.
        EXPECT_EQ(boxer->gameObject().name, kinds.front()->name + "(Clone)");
        // The opponent stands at the greater z, which is why facing Right means looking along
        // positive z in the cases below.
        EXPECT_GT(boxer->transform().position().z, player->transform().position().z);

        EXPECT_TRUE(arena->CameraRig->activeInHierarchy());
        EXPECT_NE(arena->CameraRig->GetComponent<RingCamera>(), nullptr);
        const auto* controls = world.FindObjectOfType<LevelStyleControls>();
        ASSERT_NE(controls, nullptr);
        EXPECT_TRUE(controls->Boxing_Controls->activeInHierarchy());
        EXPECT_FALSE(controls->Fight_Controls->activeInHierarchy());
        const engine::GameObject* objective = engine::GameObject::Find("Subtitle");
        ASSERT_NE(objective, nullptr);
        EXPECT_EQ(objective->GetComponent<engine::Text>()->text, "KNOCK OUT YOUR OPPONENT") << "the start card's objective";
        // The next level is loaded into the same world within this loop, and TearDown clears the
        // registry only once at the very end.
        ClearEnemyRegistry();
    }
}

TEST_F(Ring, TheStickMovesAlongTheFightLineAndTheFacingStaysRight) {
    Load(1);
    StartBout();
    struct Case {
        glm::vec2 stick;
        glm::vec3 way;  // the sign of the movement on x and z
    };
    // Stick right and left become plus and minus z, along the fight line; stick up and down become
    // minus and plus x, across it.
    for (const Case c : {Case{{1, 0}, {0, 0, 1}}, Case{{-1, 0}, {0, 0, -1}}, Case{{0, 1}, {-1, 0, 0}}, Case{{0, -1}, {1, 0, 0}}}) {
        SCOPED_TRACE("stick " + std::to_string(c.stick.x) + "," + std::to_string(c.stick.y));
        const glm::vec3 from = position();
        Stick(c.stick.x, c.stick.y);
        Seconds(0.3f);
        // The stick is centred and two frames run before measuring, so that one case's push does
        // not run on into the next, which takes its start from the place reached here.
        Stick(0.0f, 0.0f);
        Steps(2);
        const glm::vec3 moved = position() - from;
        // Only x (0) and z (2) are checked, height is left out. For stick left the way is (0, 0,
        // -1): x may drift by at most 0.02, and a z movement of -0.5 times -1 gives 0.5, which
        // passes the 0.2 bound.
        for (int axis : {0, 2}) {
            if (c.way[axis] == 0.0f) {
                EXPECT_NEAR(moved[axis], 0.0f, 0.02f) << "axis " << axis;
            } else {
                EXPECT_GT(moved[axis] * c.way[axis], 0.2f) << "axis " << axis;
            }
        }
        EXPECT_EQ(combat().currentDirection, DIRECTION::Right);
    }
    // A punch thrown while backing away still faces the opponent.
    Stick(-1.0f, 0.0f);
    // The stick is still held back when the button is pressed, so the punch has to keep the facing
    // against the current movement.
    Seconds(0.2f);
    Press("AllinOne");
    EXPECT_EQ(combat().currentDirection, DIRECTION::Right);
}

TEST_F(Ring, ThePunchButtonThrowsBoxingPunchesAndNoStreakKnocksTheBoxerDown) {
    Load(1);
    StartBout();
    const auto* controls = world.FindObjectOfType<LevelStyleControls>();
    const engine::Transform* punch = controls->Boxing_Controls->transform().Find("Punch");
    ASSERT_NE(punch, nullptr);
    // The action is read from the shipped button and pressed below, so the case follows the
    // scene's own wiring and not a name written here.
    const std::string action = punch->gameObject().GetComponent<UIButton>()->actionDown;

    SquareUp(1.0f);
    // No guarding, so a blow that costs no health can only be one that did not reach.
    boxer->defendChance = 0.0f;
    // Enough health that eight blows cannot knock the boxer out, which would end the bout before
    // the streak is tested. The maximum is assigned first, then the current value.
    boxer->GetComponent<HealthSystem>()->CurrentHp = boxer->GetComponent<HealthSystem>()->MaxHp = 1000;
    // Far more blows than the street's streak allows, each a boxing punch, none flagged.
    combat().BoxingPunch5.knockDown = false;
    int landed = 0;
    for (int blow = 0; blow < 8; ++blow) {
        SCOPED_TRACE("blow " + std::to_string(blow));
        const int before = boxer->GetComponent<HealthSystem>()->CurrentHp;
        // The state and the attack are checked right after the press, with no frame in between.
        Press(action);
        EXPECT_EQ(state(), U::PUNCH);
        EXPECT_TRUE(IsBoxingPunch(combat().lastAttack));
        // 42 frames give the punch time to land and to finish before the health is compared and
        // the next one is thrown.
        Seconds(0.7f);
        if (boxer->GetComponent<HealthSystem>()->CurrentHp < before) ++landed;
        EXPECT_NE(boxer->enemyState, U::KNOCKDOWN);
        EXPECT_NE(boxer->enemyState, U::KNOCKDOWNGROUNDED);
        SquareUp(1.0f);
    }
    EXPECT_EQ(landed, 8) << "every punch reached the boxer on its line";

    // A flagged punch still puts it down.
    combat().BoxingPunch5.knockDown = true;
    // Copied after the flag is set, so the copy carries it. It is handed straight to Hit, without
    // the punch button or the distance playing a part, as a check that a knockdown is still
    // possible in this mode.
    DamageObject flagged = combat().BoxingPunch5;
    flagged.inflictor = player;
    boxer->Hit(flagged);
    EXPECT_EQ(boxer->enemyState, U::KNOCKDOWN);
}

// Reaction time alone decides the outcome. At 0 the boxer guards, loses no health and strikes
// back; at 0.4 seconds, or 24 frames, the guard comes too late, so health is lost and neither
// guard nor counter is seen.
TEST_F(Ring, TheBoxerGuardsThePunchesItSeesInTimeAndCounters) {
    struct Case {
        float reaction;
        bool blocked;
    };
    for (const Case c : {Case{0.0f, true}, Case{0.4f, false}}) {
        SCOPED_TRACE("reaction " + std::to_string(c.reaction));
        Load(1);
        StartBout();
        // StartBout switched the AI off, so it is woken here. The settings below are in place
        // before SquareUp runs the first frame with it awake.
        boxer->enableAI = true;
        boxer->guardChance = 100.0f;
        boxer->counterChance = 100.0f;
        boxer->reactionTime = c.reaction;
        boxer->attackInterval = 1000.0f;  // it strikes only to counter
        SquareUp(1.0f);
        HealthSystem& health = *boxer->GetComponent<HealthSystem>();
        const int before = health.CurrentHp;
        Press("BoxPunch1");
        bool guarded = false;
        bool countered = false;
        // The states are sampled on each of 60 frames, one second, because guard and counter may
        // come and go in between. An attack counts as a counter only once a guard has been seen.
        for (int i = 0; i < 60; ++i) {
            Steps(1);
            guarded = guarded || boxer->enemyState == U::DEFEND;
            countered = countered || (guarded && boxer->enemyState == U::ATTACK);
        }
        EXPECT_EQ(health.CurrentHp == before, c.blocked);
        EXPECT_EQ(guarded, c.blocked);
        EXPECT_EQ(countered, c.blocked) << "a guarded punch is answered";
        ClearEnemyRegistry();
    }
}

}  // namespace
