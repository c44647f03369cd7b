// The fighting styles of the shipped level "1": each level's style, applied by the level's
// start-up, gives the fighter its hand model and the HUD its buttons, and the bat and
// sword buttons (and the key that takes the punch's place) swing and hurt.
#include "ShippedLevel.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MannequinRenderer.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/Projectile.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
using engine::MannequinWeapon;
using U = UNITSTATE;

constexpr const char* kControls = "IngameGUI/InGamePanel/Controls/";
constexpr const char* kTouch = "IngameGUI/InGamePanel/Controls/TouchControls/";

class LevelStyles : public e2e::ShippedLevel {
protected:
    void Play(int level) {
        levelNo = level;
        Reload();
        TapToStart();
        for (EnemyAI* e : Enemies()) e->enableAI = false;
        for (EnemyAI* e : Enemies()) Place(*e, 9.0f);
        Step(30);
    }
    static std::vector<EnemyAI*> Enemies() {
        std::vector<EnemyAI*> out;
        for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) {
            if (auto* ai = e->GetComponent<EnemyAI>()) out.push_back(ai);
        }
        return out;
    }
    static bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    static PlayerCombat& Combat() { return *Player()->GetComponent<PlayerCombat>(); }
    static MannequinWeapon InFist() { return Player()->GetComponentInChildren<engine::MannequinRenderer>()->weapon; }
    // An enemy standing still just in front of the fighter, on its depth.
    static void Place(EnemyAI& e, float ahead) {
        const glm::vec3 me = Player()->transform().position();
        const float side = Combat().currentDirection == DIRECTION::Right ? -1.0f : 1.0f;
        e.transform().SetPosition({me.x + side * ahead, 0.0f, me.z});
        e.GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
        e.enemyState = U::IDLE;
        e.defendChance = 0.0f;
        const DIRECTION d = side < 0.0f ? DIRECTION::Left : DIRECTION::Right;
        e.currentDirection = d;
        if (auto* bridge = e.gameObject().GetComponentInChildren<UnitAnimator>()) bridge->SetDirection(d);
        e.TurnToDir(d);
    }
    static int Hp(const EnemyAI& e) { return e.GetComponent<HealthSystem>()->CurrentHp; }
};

TEST_F(LevelStyles, EachStyleGivesTheFighterItsWeaponAndTheHudItsButtons) {
    // The menu's weapon (a knife) must not take the level's weapon out of the fist.
    engine::PlayerPrefs::SetInt("weapon_sel_1", 3);
    struct Case {
        int level;
        const char* panel;
        MannequinWeapon fist;
        bool gunHud;
    };
    const Case cases[] = {
        {1, "Fight_Controls", MannequinWeapon::Knife, false},
        {2, "Fight_Controls", MannequinWeapon::Gun, true},
        {3, "Sword_Controls", MannequinWeapon::Sword, false},
        {4, "BaseBallBat_Controls", MannequinWeapon::Bat, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Play(c.level);
        for (const char* panel : {"Fight_Controls", "Sword_Controls", "BaseBallBat_Controls"}) {
            EXPECT_EQ(Shown(std::string(kTouch) + panel), std::string(panel) == c.panel) << panel;
        }
        EXPECT_EQ(InFist(), c.fist);
        EXPECT_EQ(Shown(std::string(kControls) + "GunHud"), c.gunHud);
        EXPECT_EQ(Shown(std::string(kControls) + "GunHud/Hint"), c.gunHud) << "the hint waits for the first shot";
        const auto* animator = Player()->GetComponentInChildren<engine::Animator>();
        EXPECT_EQ(animator->controller() == Combat().GunAnimator, c.gunHud);
    }
}

// Grabs and power moves hide the buttons in use; the ones brought back are the level's.
TEST_F(LevelStyles, TheButtonsBroughtBackAfterAGrabAreTheLevels) {
    Play(3);
    GameObject& hud = Object("IngameGUI");
    hud.SendMessage("Remove_Ui_Buttons");
    EXPECT_FALSE(Shown(std::string(kTouch) + "Sword_Controls"));
    hud.SendMessage("Make_Ui_Buttons_True");
    EXPECT_TRUE(Shown(std::string(kTouch) + "Sword_Controls"));
    EXPECT_FALSE(Shown(std::string(kTouch) + "Fight_Controls"));
}

TEST_F(LevelStyles, TheSwingButtonAndThePunchKeySwingAndHurt) {
    struct Case {
        int level;
        const char* button;
        U swinging;
    };
    const Case cases[] = {
        {3, "Sword_Controls/Slash", U::SwordAttacks},
        {4, "BaseBallBat_Controls/Swing", U::BaseBallBatAttack},
    };
    for (const Case& c : cases) {
        for (bool key : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(c.level) + (key ? ", key J" : ", button"));
            Play(c.level);
            EnemyAI& enemy = *Enemies().front();
            Place(enemy, 1.2f);
            Step();
            const int before = Hp(enemy);
            if (key) {
                PressKey("J");
            } else {
                Tap(CentreOf(std::string(kTouch) + c.button));
            }
            EXPECT_EQ(Player()->GetComponent<UnitState>()->currentState, c.swinging);
            Step(40);
            EXPECT_LT(Hp(enemy), before);
        }
    }
}

// On a gun level the punch fires: a bullet flies and the first enemy in its way, not the
// one behind, is hurt; the hint goes with the first shot, the rounds count down, and an
// empty gun comes back full from the reload button.
TEST_F(LevelStyles, PunchFiresTheGunAndTheHudCountsTheRoundsDownToAReload) {
    Play(2);
    std::vector<EnemyAI*> enemies = Enemies();
    ASSERT_GE(enemies.size(), 2u);
    Place(*enemies[0], 4.0f);
    Place(*enemies[1], 5.5f);
    Step();
    const int first = Hp(*enemies[0]);
    const int second = Hp(*enemies[1]);
    const std::string rounds = std::string(kControls) + "GunHud/Bullets";
    EXPECT_EQ(Object(rounds).GetComponent<engine::Text>()->text, "12");

    Tap(CentreOf(std::string(kTouch) + "Fight_Controls/Punch"));
    bool flew = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        flew = flew || !world.FindObjectsOfType<Projectile>().empty();
    }
    EXPECT_TRUE(flew) << "no bullet";
    EXPECT_LT(Hp(*enemies[0]), first);
    EXPECT_EQ(Hp(*enemies[1]), second) << "the bullet goes no further than the first enemy";
    EXPECT_FALSE(Shown(std::string(kControls) + "GunHud/Hint"));
    EXPECT_EQ(Object(rounds).GetComponent<engine::Text>()->text, "11");

    // The rest of the rounds, away from the enemies, then the reload.
    for (EnemyAI* e : enemies) Place(*e, -9.0f);
    for (int shot = 0; shot < 11; ++shot) {
        PressKey("J");
        Step(30);
    }
    EXPECT_EQ(Object(rounds).GetComponent<engine::Text>()->text, "0");
    EXPECT_EQ(Combat().GetCurrentWeapon(), nullptr) << "an empty gun is put away";
    ASSERT_TRUE(Shown(std::string(kControls) + "GunHud/Reload"));
    Tap(CentreOf(std::string(kControls) + "GunHud/Reload"));
    Step();
    EXPECT_EQ(Object(rounds).GetComponent<engine::Text>()->text, "12");
    EXPECT_FALSE(Shown(std::string(kControls) + "GunHud/Reload"));
    ASSERT_NE(Combat().GetCurrentWeapon(), nullptr);
    EXPECT_EQ(Combat().GetCurrentWeapon()->weaponName, "Gun");
}

}  // namespace
