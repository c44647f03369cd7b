// The enemies of the shipped level scene "1", in play: after a restart every engaging
// enemy takes a place from which it strikes, bodies keep apart, a crate in the way is
// walked round, the power kick dashes to an enemy's marker, the stick drives the fighter
// again after a grab chain's knock-down, and an attacker is walked round a pinned player
// without a second one stranding it there with its AI off.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/match/UIJoystick.h"
#include "game/match/game_starter.h"
#include "game/opponents/EnemyAI.h"
#include "game/opponents/EnemyManager.h"
#include "game/progression/game_data.h"

namespace {

using U = UNITSTATE;
constexpr double kFrame = 1.0 / 60.0;

class LevelEnemies : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::PlayerPrefs::Use(nullptr);
        engine::Screen::SetSize(1920, 1080);
        engine::Input::Reset();
        engine::EventSystem::Reset();
        RegisterAllTypes();
        InstallEngineSystems(world, true);
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = 1;
    }
    void TearDown() override {
        engine::EventSystem::Reset();
        engine::Input::Reset();
    }

    // Loads the level scene (again, for a restart) and taps to play.
    void StartLevel() {
        world.scenes().LoadSceneNow("1");
        Steps(1);
        world.FindObjectOfType<game_starter>()->start_the_game();
        Steps(1);
        player = engine::GameObject::FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        // A fighter that outlasts any test: what is measured is the enemies.
        auto* health = player->GetComponent<HealthSystem>();
        health->MaxHp = health->CurrentHp = 100000;
    }
    PlayerCombat& Fighter() const { return *player->GetComponent<PlayerCombat>(); }

    std::vector<EnemyAI*> Enemies() const {
        std::vector<EnemyAI*> out;
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Enemy")) {
            if (auto* ai = g->GetComponent<EnemyAI>(); ai && !ai->isDead) out.push_back(ai);
        }
        return out;
    }
    // The opening group goes, so that a test meets only the enemies it places.
    void ClearStreet() {
        for (EnemyAI* e : Enemies()) engine::Destroy(e->gameObject());
        Steps(1);
    }
    EnemyAI& Spawn(const glm::vec3& at, const std::string& kind = "enemy_thug") {
        engine::GameObject& go = world.Instantiate(world.scenes().Prefab(kind), at, glm::quat(1, 0, 0, 0));
        return *go.GetComponent<EnemyAI>();
    }
    void PlacePlayer(const glm::vec3& at, DIRECTION facing) {
        player->transform().SetPosition(at);
        Fighter().currentDirection = facing;
        Fighter().TurnToDir(facing);
        Steps(1);
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    void Seconds(float s) { Steps(static_cast<int>(s / kFrame + 0.5)); }

    engine::World world;
    engine::GameObject* player = nullptr;
};

TEST_F(LevelEnemies, AfterARestartEveryEngagingEnemyStrikesFromItsOwnPlace) {
    StartLevel();
    Seconds(3.0f);
    StartLevel();
    std::vector<EnemyAI*> gang = Enemies();
    ASSERT_FALSE(gang.empty());
    EXPECT_EQ(EnemyManager::enemyList.size(), gang.size()) << "the first run's enemies left the registry with their scene";
    const glm::vec3 p = player->transform().position();
    for (float x : {-5.0f, 5.0f, 6.0f}) {
        if (gang.size() < 4) gang.push_back(&Spawn(p + glm::vec3(x, 0.0f, 0.5f)));
    }
    Steps(10);
    EnemyManager::SetEnemyTactics();

    std::map<EnemyAI*, bool> struck;
    std::map<std::pair<EnemyAI*, EnemyAI*>, float> together;  // seconds a pair has stood on each other
    for (int frame = 0; frame < 15 * 60; ++frame) {
        Steps(1);
        for (EnemyAI* e : gang) struck[e] = struck[e] || e->enemyState == U::ATTACK;
        for (size_t i = 0; i < gang.size(); ++i) {
            for (size_t j = i + 1; j < gang.size(); ++j) {
                const glm::vec3 d = gang[i]->transform().position() - gang[j]->transform().position();
                float& t = together[{gang[i], gang[j]}];
                t = std::hypot(d.x, d.z) < 0.4f && !gang[i]->isDead && !gang[j]->isDead ? t + static_cast<float>(kFrame) : 0.0f;
                EXPECT_LT(t, 1.0f) << "enemies " << i << " and " << j << " stand on one spot";
            }
        }
    }
    int engagers = 0;
    for (size_t i = 0; i < gang.size(); ++i) {
        if (gang[i]->enemyTactic != ENEMYTACTIC::ENGAGE) continue;
        ++engagers;
        EXPECT_TRUE(struck[gang[i]]) << "engager " << i << " never struck, at depth offset "
                                     << gang[i]->transform().position().z - player->transform().position().z;
        EXPECT_LT(std::abs(gang[i]->EngageDepth()), gang[i]->hitZRange / 2.0f) << "engager " << i;
    }
    EXPECT_EQ(engagers, 3);
}

TEST_F(LevelEnemies, AnEnemyBehindAStreetCrateWalksRoundItToThePlayer) {
    StartLevel();
    ClearStreet();
    // The crates of the street at x 40.9 and 42 stand between the two.
    PlacePlayer({44.5f, 0.0f, -1.4f}, DIRECTION::Right);
    EnemyAI& enemy = Spawn({38.5f, 0.0f, -1.4f});
    bool struck = false;
    for (int frame = 0; frame < 12 * 60 && !struck; ++frame) {
        Steps(1);
        struck = enemy.enemyState == U::ATTACK;
    }
    EXPECT_TRUE(struck) << "stuck at " << enemy.transform().position().x << ", " << enemy.transform().position().z;
}

TEST_F(LevelEnemies, ThePowerKickDashesToTheEnemysMarkerAndKicksItDown) {
    engine::PlayerPrefs::SetInt("Intant_Power_Kill", 1);
    StartLevel();
    ClearStreet();
    const glm::vec3 p = player->transform().position();
    PlacePlayer(p, DIRECTION::Right);
    EnemyAI& enemy = Spawn(p + glm::vec3(-4.0f, 0.0f, 0.0f));
    Steps(5);
    const engine::GameObject* marker = enemy.animator->Pos_For_Running_Kick.get();
    ASSERT_NE(marker, nullptr);

    InputManager::onInputEvent.Raise("runkick", BUTTONSTATE::PRESS);
    float nearest = 100.0f;
    bool knocked = false;
    for (int frame = 0; frame < 120; ++frame) {
        Steps(1);
        nearest = std::min(nearest, glm::distance(player->transform().position(), marker->transform().position()));
        knocked = knocked || enemy.enemyState == U::KNOCKDOWN || enemy.enemyState == U::KNOCKDOWNGROUNDED;
    }
    EXPECT_LT(nearest, 0.25f) << "the fighter dashed to the marker";
    EXPECT_TRUE(knocked) << "and the running kick landed";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Intant_Power_Kill"), 0);
}

TEST_F(LevelEnemies, AfterAGrabChainsKnockDownTheStickDrivesTheFighterAgain) {
    StartLevel();
    ClearStreet();
    const glm::vec3 p = player->transform().position();
    PlacePlayer(p, DIRECTION::Right);
    EnemyAI& enemy = Spawn(p + glm::vec3(-0.8f, 0.0f, 0.0f));
    enemy.enableAI = false;
    Steps(5);
    auto* stick = engine::GameObject::FindWithTag("JoyStick")->GetComponent<UIJoystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(enemy.Joystick.get(), &stick->gameObject()) << "the enemy knows the stick";

    bool frozen = false;
    bool knocked = false;
    for (int frame = 0; frame < 4 * 60 && !knocked; ++frame) {
        if (frame % 9 == 0) InputManager::onInputEvent.Raise("GRABCOMBO", BUTTONSTATE::PRESS);
        Steps(1);
        frozen = frozen || stick->Stop_JoyStick_During_Grab;
        knocked = enemy.enemyState == U::KNOCKDOWN;
    }
    ASSERT_TRUE(frozen) << "the grab froze the stick";
    ASSERT_TRUE(knocked) << "the chain's last blow knocks the enemy down";
    Seconds(1.5f);
    EXPECT_FALSE(stick->Stop_JoyStick_During_Grab);

    // A finger on the stick's ring, dragged to the right.
    const float startX = player->transform().position().x;
    const glm::vec2 ring{330.0f, 300.0f};
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, ring);
    Steps(1);
    for (int i = 1; i <= 10; ++i) {
        engine::Input::InjectTouch(1, engine::TouchPhase::Moved, ring + glm::vec2(8.0f * i, 0.0f));
        Steps(1);
    }
    Seconds(1.0f);
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, ring + glm::vec2(80.0f, 0.0f));
    Steps(1);
    // The street's screen right is world -x.
    EXPECT_GT(startX - player->transform().position().x, 0.5f) << "the fighter walked where the stick pointed";
    EXPECT_EQ(Fighter().currentDirection, DIRECTION::Right);
}

TEST_F(LevelEnemies, AnAttackerIsWalkedRoundAFighterPinnedAtTheStreetsEnd) {
    StartLevel();
    ClearStreet();
    // Against the west end wall, facing the street, with two attackers in front.
    PlacePlayer({-60.0f, 0.0f, 0.0f}, DIRECTION::Left);
    EnemyAI& first = Spawn({-58.7f, 0.0f, 0.35f});
    EnemyAI& second = Spawn({-58.7f, 0.0f, -0.35f});
    bool sent = false;
    bool restored = false;
    // The walk round is slow (a fifth of a metre a second), so it takes a while.
    for (int frame = 0; frame < 30 * 60 && !restored; ++frame) {
        Steps(1);
        sent = sent || Fighter().Move_Towards_Back || Fighter().Move_Towards_Front;
        restored = sent && !Fighter().Enemy_Near_Player;
    }
    ASSERT_TRUE(sent) << "an attacker was sent round";
    EXPECT_TRUE(restored) << "and arrived, with its AI back on";
    EXPECT_TRUE(first.enableAI && second.enableAI);
    const float x = player->transform().position().x;
    EXPECT_TRUE(first.transform().position().x < x || second.transform().position().x < x)
        << "one attacker is on the fighter's other side, between it and the wall";
}

TEST_F(LevelEnemies, ASecondAttackerSentRoundDoesNotStrandTheFirstWithItsAIOff) {
    StartLevel();
    ClearStreet();
    PlacePlayer({-60.0f, 0.0f, 0.0f}, DIRECTION::Left);
    UnitState& fighterState = *player->GetComponent<UnitState>();
    // Struck by whichever attacker is at hand while the other lines up further off.
    const auto struckBy = [&](EnemyAI& attacker) {
        attacker.enemyState = U::ATTACK;
        fighterState.currentState = U::HIT;
        Fighter().Move_Enemy_Both_Sides();
    };
    EnemyAI& waiting = Spawn({-55.0f, 0.0f, 0.3f});
    EnemyAI& first = Spawn({-58.7f, 0.0f, -0.3f});
    Steps(2);
    struckBy(first);
    ASSERT_EQ(Fighter().Enemy_Near_Player.get(), &first.gameObject());
    ASSERT_FALSE(first.enableAI) << "sent round";
    Steps(6);
    // The waiting one steps up and strikes while the first is still on its way round.
    waiting.transform().SetPosition({-58.7f, 0.0f, 0.3f});
    Steps(2);
    struckBy(waiting);

    bool allBack = false;
    for (int frame = 0; frame < 30 * 60 && !allBack; ++frame) {
        Steps(1);
        fighterState.currentState = U::IDLE;
        allBack = first.enableAI && waiting.enableAI;
    }
    EXPECT_TRUE(allBack) << "every attacker sent round gets its AI back: first " << first.enableAI << ", second "
                         << waiting.enableAI;
}

}  // namespace
