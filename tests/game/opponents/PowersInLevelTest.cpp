// The HUD's power buttons in the shipped level scene "1": the hurricane holds the enemies
// near the fighter, the sword power arms it, the air strike bombs a group. Each button is
// pressed as a finger would press it, through its click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MannequinRenderer.h"
#include "engine/ui/Button.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitState.h"
#include "game/match/game_starter.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/HurricanePower.h"
#include "game/progression/game_data.h"
#include "tests/support/ChildPath.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Plays each test in a freshly loaded level with the match already started, the player found and
// at least two enemies on the street.
class PowersInLevel : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        // Mode and level are chosen before the scene loads, so that objects reading them as they
        // wake find level 1.
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = 1;
        world.scenes().LoadSceneNow("1");
        Step(1);
        // The starter can be looked up once the scene is loaded. The opening enemies are collected
        // after the frame that follows the start, and the tests place them by hand.
        world.FindObjectOfType<game_starter>()->start_the_game();
        Step(1);
        player = engine::GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        for (engine::GameObject* e : engine::GameObject::FindGameObjectsWithTag("Enemy")) enemies.emplace_back(e);
        ASSERT_GE(enemies.size(), 2u) << "no opening group";
    }
    // Runs while the fixture's world still exists, since members are destroyed after TearDown.
    void TearDown() override { ClearEnemyRegistry(); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame count. Without it a quotient such as 35.999 for 0.6 s
    // would be cut to 35 frames instead of 36.
    void Seconds(double s) { Step(static_cast<int>(s / kFrame + 0.5)); }
    // Finds the slot's button by its path under the HUD and invokes its click handlers directly,
    // so no pointer position or hit test is involved.
    void Press(const char* slot) {
        engine::GameObject* hud = engine::GameObject::FindWithTag("ingamegui");
        engine::GameObject* button = FindChildPath(*hud, std::string("InGamePanel/Controls/") + slot + "/Button");
        ASSERT_NE(button, nullptr) << slot;
        button->GetComponent<engine::Button>()->onClick.Invoke(slot);
    }
    // Puts an enemy beside the fighter, dx along the street.
    void Beside(engine::GameObject& enemy, float dx) {
        // Height and depth are copied from the fighter, so dx is the whole distance between the
        // two.
        enemy.transform().SetPosition(player->transform().position() + glm::vec3(dx, 0.0f, 0.0f));
    }
    static int Hp(const engine::GameObject& g) { return g.GetComponent<HealthSystem>()->CurrentHp; }

    engine::World world;
    engine::GameObject* player = nullptr;
    // Held as Refs because an enemy may be destroyed during a test. A Ref then tests false, where
    // a plain pointer would dangle.
    std::vector<engine::Ref<engine::GameObject>> enemies;
};

TEST_F(PowersInLevel, TheHurricaneHoldsTheEnemiesNearTheFighterHarmlessAndUnharmed) {
    Beside(*enemies[0], -1.5f);
    Beside(*enemies[1], 1.5f);
    // One frame runs with the enemies in place before health is read, so the figures compared
    // later are taken just before the press.
    Step(1);
    const int playerHp = Hp(*player);
    const int enemyHp[] = {Hp(*enemies[0]), Hp(*enemies[1])};
    Press("HurricaneSlot");
    const auto* wind = engine::GameObject::FindWithTag("Time_Controller")->GetComponent<HurricanePower>();
    // Covers about 390 frames, ending short of the hold's end. Checking each frame catches a hold
    // that slips for a moment, which a check at the end would miss. The loop takes in the whole
    // opening group, including enemies the test did not move.
    for (int frame = 0; frame < static_cast<int>(6.5 / kFrame); ++frame) {
        Step(1);
        for (const auto& e : enemies) {
            ASSERT_TRUE(e);
            ASSERT_TRUE(wind->Holds(*e)) << e->name << " frame " << frame;
            EXPECT_FALSE(e->GetComponent<EnemyAI>()->enableAI);
            EXPECT_NE(e->GetComponent<EnemyAI>()->enemyState, UNITSTATE::ATTACK);
            const glm::vec3 off = e->transform().position() - player->transform().position();
            // The distance is measured on the ground plane, because the lift in y is part of the
            // effect and is checked on its own below.
            EXPECT_LE(glm::length(glm::vec2(off.x, off.z)), wind->radius);
            EXPECT_GT(off.y, 0.3f) << "lifted off its feet";
        }
    }
    EXPECT_EQ(Hp(*player), playerHp) << "a held enemy struck";
    EXPECT_EQ(Hp(*enemies[0]), enemyHp[0]);
    EXPECT_EQ(Hp(*enemies[1]), enemyHp[1]);
    EXPECT_TRUE(engine::GameObject::Find("HurricaneSwirl")->activeInHierarchy());

    // Brings the time since the press to about 7.5 s, by when the hold must have ended and the AI
    // must be switched on again.
    Seconds(1.0);
    for (const auto& e : enemies) {
        EXPECT_FALSE(wind->Holds(*e));
        EXPECT_TRUE(e->GetComponent<EnemyAI>()->enableAI) << "released to fight on";
    }
}

TEST_F(PowersInLevel, TheSwordPowerPutsASwordInTheHandForItsTwelveSeconds) {
    auto* combat = player->GetComponent<PlayerCombat>();
    const auto* body = player->GetComponentInChildren<engine::MannequinRenderer>();
    ASSERT_NE(combat->SwordInHand.get(), nullptr);
    Press("SwordSlot");
    Step(1);
    EXPECT_TRUE(combat->SwordInHand->activeInHierarchy());
    EXPECT_EQ(body->weapon, engine::MannequinWeapon::Sword);
    // The punch goes through the input manager like a touch on the button, so the test covers the
    // choice of attack while the sword is out. The release follows so that the button does not
    // stay down for the rest of the test.
    world.FindObjectOfType<InputManager>()->OnTouchScreenInputEvent("Punch", BUTTONSTATE::PRESS);
    EXPECT_EQ(player->GetComponent<UnitState>()->currentState, UNITSTATE::SwordAttacks) << "a punch swings the sword";
    world.FindObjectOfType<InputManager>()->OnTouchScreenInputEvent("Punch", BUTTONSTATE::RELEASE);

    // With the one frame stepped above this is just over 11.5 s, inside the twelve. The next 0.6 s
    // takes it to about 12.1 s, past the end.
    Seconds(11.5);
    EXPECT_EQ(body->weapon, engine::MannequinWeapon::Sword);
    Seconds(0.6);
    EXPECT_FALSE(combat->SwordInHand->activeInHierarchy());
    // Compared with Sword rather than None, so the test does not fix what the hand holds
    // afterwards.
    EXPECT_NE(body->weapon, engine::MannequinWeapon::Sword);
    EXPECT_FALSE(combat->swingSword);
}

TEST_F(PowersInLevel, TheAirStrikeBombsTheEnemiesAlongTheStreetNearTheFighter) {
    // One enemy stands 4 units away, within the strike's reach, and the other 20 units away,
    // beyond it.
    Beside(*enemies[0], 4.0f);
    Beside(*enemies[1], 20.0f);
    Step(1);
    const int nearHp = Hp(*enemies[0]);
    const int farHp = Hp(*enemies[1]);
    Press("AirStrikeSlot");
    Seconds(3.0);
    // The far enemy must still exist before its health is read, since reading through an empty Ref
    // is not possible.
    ASSERT_TRUE(enemies[1]);
    EXPECT_EQ(Hp(*enemies[1]), farHp) << "out of reach";
    // A strike may kill and remove the near enemy, so an empty Ref counts as struck. The order of
    // the two tests matters: health is read only if the enemy is still there.
    EXPECT_TRUE(!enemies[0] || Hp(*enemies[0]) < nearHp) << "not struck";
}

}  // namespace
