// The player's fighter in the shipped level "1", played with real keys and fingers: attack
// lunges follow a fresh turn, the one-button attack survives a press in the air, the depth
// band holds, a blow pushes as far as the push routine's speeds say, and a knock-down
// throws a body about its own height. The opening group stands still (AI off) and is
// placed by the test wherever a case needs an enemy; only a case about an enemy's own
// blows, or one that needs an enemy awake to be pushed, wakes it.
#include "ShippedLevel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/PlayerMovement.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/opponents/EnemyAI.h"

namespace {

using engine::GameObject;
using U = UNITSTATE;

constexpr const char* kFight = "IngameGUI/InGamePanel/Controls/TouchControls/Fight_Controls/";

class Fighter : public e2e::ShippedLevel {
protected:
    void SetUp() override {
        e2e::ShippedLevel::SetUp();
        Start();
    }
    // From the tap panel to a fighter standing on the street, the enemies frozen far away.
    void Start() {
        TapToStart();
        ASSERT_FALSE(Enemies().empty()) << "the opening group";
        for (EnemyAI* e : Enemies()) e->enableAI = false;
        for (size_t i = 0; i < Enemies().size(); ++i) Place(*Enemies()[i], 8.0f + 2.0f * static_cast<float>(i));
        Step(30);
        ASSERT_EQ(State(), U::IDLE);
    }

    glm::vec3 Position() { return Player()->transform().position(); }
    UNITSTATE State() { return Player()->GetComponent<UnitState>()->currentState; }
    PlayerMovement& Movement() { return *Player()->GetComponent<PlayerMovement>(); }
    std::vector<EnemyAI*> Enemies() {
        std::vector<EnemyAI*> out;
        for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) {
            if (auto* ai = e->GetComponent<EnemyAI>()) out.push_back(ai);
        }
        return out;
    }
    // World x of the side the fighter looks at: facing Right looks along world -x.
    float Ahead() { return Player()->GetComponent<PlayerCombat>()->currentDirection == DIRECTION::Right ? -1.0f : 1.0f; }
    // Stands an enemy `ahead` metres along the fighter's view (negative: behind it), on the
    // fighter's depth, idle, engaged, facing the fighter and taking every blow.
    void Place(EnemyAI& e, float ahead) {
        const glm::vec3 at = Position() + glm::vec3(Ahead() * ahead, 0.0f, 0.0f);
        e.transform().SetPosition({at.x, 0.0f, Position().z});
        e.GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
        e.enemyState = U::IDLE;
        e.enemyTactic = ENEMYTACTIC::ENGAGE;
        e.defendChance = 0.0f;
        // Facing Right looks along world -x, towards a fighter at a lower x.
        const DIRECTION d = at.x > Position().x ? DIRECTION::Right : DIRECTION::Left;
        e.currentDirection = d;
        if (auto* bridge = e.gameObject().GetComponentInChildren<UnitAnimator>()) bridge->SetDirection(d);
        e.TurnToDir(d);
    }
    // A point on the stick's side of the screen, clear of every HUD button.
    glm::vec2 StickSide() const { return {screenWidth * 0.2f, screenHeight * 0.3f}; }
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !condition(); ++i) Step();
        return condition();
    }
    static float Middle(const GameObject& g) {
        return g.transform().position().y + g.GetComponent<engine::CapsuleCollider>()->center.y;
    }
};

// The push a flinch gives the player.
constexpr float kFlinchPush = 1.5f;

// A push eases from its force to nothing in seven speeds, one physics step each.
float PushDistance(float force) {
    const float dt = engine::Time::fixedDeltaTime();
    float distance = 0.0f;
    for (float t = 0.0f; t < 1.0f; t += dt * 8.0f) distance += force * (1.0f - std::sin(t * glm::half_pi<float>())) * dt;
    return distance;
}

// Screen "left" walks towards world +x, facing Left; the turn to "right" faces world -x.
// Held keys tell the fighter their direction every frame; the stick tells it only when the
// thumb moves, so a flick across and a tap on a fight button is the sharpest turn.
TEST_F(Fighter, RunTurnThenAttackLungesTheNewWay) {
    struct Case {
        const char* name;
        bool keys;
        const char* attack;  // a key, or a fight button
    };
    const Case cases[] = {{"keys, J", true, "J"}, {"keys, K", true, "K"}, {"stick, Punch", false, "Punch"}, {"stick, Kick", false, "Kick"}};
    const glm::vec2 stick = StickSide();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reload();
        Start();
        if (c.keys) {
            KeyDown("Left");
            KeyDown("Left Shift");
        } else {
            Drag(stick, stick + glm::vec2(-150, 0));
            Tap(CentreOf(std::string(kFight) + "Run"), 2);
        }
        Step(30);
        ASSERT_EQ(State(), U::RUN);
        if (c.keys) {
            // Let go and pressed in one frame: no frame without a direction to stop the run.
            PushKey("Left", false);
            PushKey("Right", true);
            Step();
        } else {
            FingerMove(stick + glm::vec2(150, 0));
        }
        ASSERT_EQ(State(), U::RUN);
        const float x = Position().x;
        if (c.keys) {
            PressKey(c.attack);
        } else {
            Tap(CentreOf(std::string(kFight) + c.attack), 2);
        }
        ASSERT_EQ(State(), U::ATTACK);
        Step(10);
        EXPECT_LT(Position().x - x, -0.15f) << "the lunge goes the way the fighter now looks, towards -x";
        if (c.keys) {
            for (const char* key : {"Left Shift", "Right"}) KeyUp(key);
        } else {
            FingerUp(stick + glm::vec2(150, 0));
        }
    }
}

TEST_F(Fighter, APowerKickAtAnEnemyBehindTurnsLungesAtItAndStaysTurned) {
    engine::PlayerPrefs::SetInt("Intant_Power_Kill", 1);
    const glm::vec2 stick = StickSide();
    Drag(stick, stick + glm::vec2(-150, 0));  // walks towards +x, facing Left
    Step(20);
    FingerUp(stick + glm::vec2(-150, 0));
    Step(10);
    ASSERT_EQ(Movement().getCurrentDirection(), DIRECTION::Left);
    EnemyAI& enemy = *Enemies().back();  // the one a power kick picks among several
    Place(enemy, -3.0f);
    Step(2);
    Tap(CentreOf(std::string(kFight) + "PowerPunch"));
    ASSERT_TRUE(StepUntil([&] { return State() == U::ATTACK; }, 120)) << "the power kick reaches its target";
    const float x = Position().x;
    Step(8);
    EXPECT_LT(Position().x - x, -0.15f) << "the kick lunges at the enemy, towards -x";
    StepUntil([&] { return State() == U::IDLE; }, 120);
    Step(10);
    EXPECT_EQ(Movement().getCurrentDirection(), DIRECTION::Right) << "still facing where the enemy was";
    EXPECT_GT(Player()->transform().forward().z, 0.9f) << "the model does not swing back";
}

TEST_F(Fighter, TheOneButtonAttackPressedInTheAirAtRunRangeStillWorksAfterLanding) {
    EnemyAI& enemy = *Enemies().front();
    Place(enemy, 2.1f);
    Step(2);

    PressKey("Space");
    ASSERT_TRUE(StepUntil([&] { return Position().y > 0.5f; }, 60));
    PressKey("U");
    EXPECT_EQ(State(), U::JUMPING) << "run moves need the ground";
    ASSERT_TRUE(StepUntil([&] { return State() == U::IDLE && Position().y < 0.01f; }, 180));
    Step(5);
    Place(enemy, 2.1f);
    Step(1);
    PressKey("U");
    EXPECT_EQ(State(), U::ATTACK) << "the same press on the ground runs in";
}

TEST_F(Fighter, HoldingUpOrDownStaysInTheDepthBandAndTheOtherKeyWalksBackIn) {
    const float band = Movement().Z_AxisMaxMovement;
    ASSERT_GT(band, 0.5f);
    for (auto [out, in] : {std::pair{"Down", "Up"}, std::pair{"Up", "Down"}, std::pair{"S", "W"}}) {
        SCOPED_TRACE(out);
        Reload();
        Start();
        KeyDown(out);
        float widest = 0.0f;
        for (int i = 0; i < 180; ++i) {
            Step();
            widest = std::max(widest, std::abs(Position().z));
        }
        EXPECT_LE(widest, band + 1e-3f) << "three seconds held never leave the band";
        EXPECT_GT(widest, band - 0.05f) << "the fighter walked to the edge";
        KeyUp(out);
        KeyDown(in);
        Step(30);
        EXPECT_LT(std::abs(Position().z), band - 0.5f) << "walked back in";
        KeyUp(in);
    }
}

TEST_F(Fighter, ABlowPushesTheStruckFighterAsFarAsThePushSpeedsSay) {
    {
        SCOPED_TRACE("the player's punch pushes the enemy");
        EnemyAI& enemy = *Enemies().front();
        Place(enemy, 0.8f);
        Step(2);
        // Awake, as in play: a frozen enemy stands itself still every frame, push or not.
        enemy.enableAI = true;
        float before = enemy.transform().position().x;
        KeyDown("J");
        ASSERT_TRUE(StepUntil(
            [&] {
                if (enemy.enemyState == U::HIT) return true;
                before = enemy.transform().position().x;
                return false;
            },
            60))
            << "the punch lands";
        KeyUp("J");
        Step(20);
        const float written = PushDistance(enemy.KnockbackForce);
        EXPECT_NEAR((enemy.transform().position().x - before) * Ahead(), written, 0.1f * written);
    }
    {
        SCOPED_TRACE("an enemy's blow makes the player flinch");
        Reload();
        Start();
        EnemyAI& enemy = *Enemies().front();
        Place(enemy, 1.0f);
        enemy.enableAI = true;
        float before = Position().x;
        ASSERT_TRUE(StepUntil([&] {
            if (State() == U::HIT) return true;
            before = Position().x;
            return false;
        })) << "the enemy's blow lands";
        Step(20);
        const float written = PushDistance(kFlinchPush);
        EXPECT_NEAR((Position().x - before) * -Ahead(), written, 0.1f * written) << "back, away from the blow";
    }
}

// The middle of a thrown body peaks about a body's height up: clear of the ground, well
// under the first-floor awnings (2.6 m).
TEST_F(Fighter, APunchChainKnocksEachEnemyDownAboutItsOwnHeight) {
    for (size_t i = 0; i < Enemies().size(); ++i) {
        Reload();
        Start();
        EnemyAI& target = *Enemies()[i];
        SCOPED_TRACE(target.gameObject().name);
        Place(target, 0.8f);
        Step(2);
        for (int punch = 0; punch < 3 && target.enemyState != U::KNOCKDOWN; ++punch) {
            PressKey("J");
            StepUntil([&] { return target.enemyState == U::KNOCKDOWN; }, 18);
        }
        ASSERT_EQ(target.enemyState, U::KNOCKDOWN) << "the third punch knocks down";
        float apex = 0.0f;
        ASSERT_TRUE(StepUntil([&] {
            apex = std::max(apex, Middle(target.gameObject()));
            return target.enemyState == U::KNOCKDOWNGROUNDED;
        }));
        // Enemies vary their throw by a fifth either way.
        EXPECT_GT(apex, 1.3f);
        EXPECT_LT(apex, 2.1f);
    }
}

TEST_F(Fighter, AnEnemysBlowsKnockThePlayerDownAboutItsOwnHeight) {
    EnemyAI& enemy = *Enemies().front();
    Place(enemy, 1.0f);
    enemy.enableAI = true;
    ASSERT_TRUE(StepUntil([&] { return State() == U::KNOCKDOWN; }, 360)) << "blows in a row knock the player down";
    float apex = 0.0f;
    ASSERT_TRUE(StepUntil([&] {
        apex = std::max(apex, Middle(*Player()));
        return State() == U::STANDUP;
    }));
    EXPECT_GT(apex, 1.5f);
    EXPECT_LT(apex, 2.0f);
}

}  // namespace
