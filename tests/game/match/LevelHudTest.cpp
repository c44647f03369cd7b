// The HUD of the shipped level scene "1" in play: its buttons clicked through their
// bindings, the fight moved on by the fighters' own interfaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/combat/DamageObject.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/IDamagable.h"
#include "game/match/GameManager.h"
#include "game/match/GoArrow.h"
#include "game/opponents/IPowerButtonEnemy.h"
#include "game/match/IngameGui.h"
#include "game/opponents/EnemyActions.h"
#include "game/opponents/EnemyManager.h"
#include "game/opponents/EnemyWave_System.h"
#include "game/opponents/time_controller.h"
#include "game/progression/game_data.h"
#include "game/progression/store_item_controller.h"
#include "tests/support/ChildPath.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Loads level 1 and taps it into play, so each test starts with the clock running and the HUD at
// hand. Tests move time on only through Click, Frames and Seconds.
class LevelHud : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        PlayerPrefs::Use(nullptr);
        // The enemy lists are static and outlive the world, so they are emptied both before and
        // after each test; otherwise pointers from an earlier scene could stay in them.
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
        RegisterAllTypes();
        InstallEngineSystems(world, true);
        device = engine::AudioSystem::NullDevice();
        // Mode and level live in a shared instance and are set before the load, so that the scene
        // finds them as it starts up.
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = 1;
        world.scenes().LoadSceneNow("1");
        world.Step(kFrame);
        hud = GameObject::FindWithTag("ingamegui");
        ASSERT_NE(hud, nullptr);
        gui = hud->GetComponent<IngameGui>();
        Click("LevelStartPanel/TapToPlay");
        Frames(2);
        // A fatal assertion inside Click ends only Click, not SetUp, so this check is what stops
        // the set-up when the tap had no effect.
        ASSERT_EQ(engine::Time::timeScale(), 1.0f) << "the tap did not start the level";
    }
    void TearDown() override {
        EnemyManager::enemyList.clear();
        EnemyManager::activeEnemies.clear();
        // Static as well: a match ended in one test would otherwise still count as ended in the
        // next.
        GameManager::is_game_ended = false;
    }

    // The HUD object at a path of names below the HUD root.
    GameObject& At(const std::string& path) {
        GameObject* found = FindChildPath(*hud, path);
        // Throwing ends the test with the path in the message, where a null would crash the
        // caller. Hidden objects are found too, which is what lets Shown answer false for them.
        if (!found) throw std::runtime_error("no HUD object at " + path);
        return *found;
    }
    // A tap on the button: its bindings run as the event system runs them.
    void Click(const std::string& path) {
        GameObject& button = At(path);
        ASSERT_TRUE(button.activeInHierarchy()) << path << " cannot be tapped";
        button.GetComponent<engine::Button>()->onClick.Invoke(button.name);
        world.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // The added half rounds to the nearest frame: 1.6 s gives 96. Without it a quotient a hair
    // below 96 would be cut to 95.
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    bool Shown(const std::string& path) { return At(path).activeInHierarchy(); }
    bool CrowdPlaying() {
        const GameObject* crowd = GameObject::Find("Crowd Ambience");
        return crowd && crowd->activeInHierarchy() && crowd->GetComponent<engine::AudioSource>()->isPlaying();
    }
    std::vector<GameObject*> EnemiesOnScreen() {
        std::vector<GameObject*> seen;
        for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) {
            // Tagged objects without this interface are passed over, as are dead enemies and those
            // whose mesh is not visible.
            const auto* enemy = e->GetComponent<IPowerButtonEnemy>();
            if (enemy && !enemy->IsDead() && enemy->IsMeshVisible()) seen.push_back(e);
        }
        return seen;
    }
    GameObject* Player() { return GameObject::FindWithTag("Player"); }
    // Lands a blow through the enemy's own Hit with the attacker named, so that whatever listens
    // for hits, the enemy card included, reacts as it does in play.
    static void Strike(GameObject& enemy, int damage, GameObject* attacker) {
        DamageObject blow(damage, engine::Ref<GameObject>(attacker));
        blow.DefenceOverride = true;
        enemy.GetComponent<IDamagable<DamageObject>>()->Hit(blow);
    }

    engine::World world;
    engine::NullAudioDevice* device = nullptr;
    GameObject* hud = nullptr;
    IngameGui* gui = nullptr;
};

TEST_F(LevelHud, PauseThenHelpThenGotItLeavesTheGamePausedUnderItsPanel) {
    Click("InGamePanel/TopBar/Pause");
    Click("PausePanel/Card/Help");
    EXPECT_TRUE(Shown("HelpPanel"));
    Click("HelpPanel/Card/GotIt");
    EXPECT_FALSE(Shown("HelpPanel"));
    EXPECT_TRUE(Shown("PausePanel"));
    // Closing the help must not set time going again; only Resume does that.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float clock = gui->time_remain;
    Seconds(1.0);
    // Exact equality is right here: with the time scale at 0, sixty frames must not change the
    // clock by even a rounding error.
    EXPECT_EQ(gui->time_remain, clock) << "the game ran on under the pause panel";

    Click("PausePanel/Card/Resume");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("PausePanel"));
}

TEST_F(LevelHud, TheClockShowsWholeMinutes) {
    auto* clock = GameObject::Find("LevelClock")->GetComponent<time_controller>();
    // Each pair stands on either side of a minute: 59.6 must show 00:59, since rounding to 60
    // would show a minute that has not been reached.
    const struct {
        float t;
        const char* shown;
    } cases[] = {{59.6f, "00:59"}, {60.0f, "01:00"}, {119.99f, "01:59"}, {120.0f, "02:00"}};
    for (const auto& c : cases) {
        clock->init_time = c.t;
        world.Step(kFrame);
        EXPECT_EQ(At("InGamePanel/TopBar/Clock/Time").GetComponent<engine::Text>()->text, c.shown) << c.t;
    }
}

TEST_F(LevelHud, TheCrowdFallsSilentWhilePausedInTheStoreAndAfterTheMatch) {
    // With no kits left, a click on the Medic item opens the store instead of using one.
    PlayerPrefs::SetInt("Player_Medic", 0);
    ASSERT_TRUE(CrowdPlaying()) << "the tap starts the crowd";

    Click("InGamePanel/TopBar/Pause");
    EXPECT_FALSE(CrowdPlaying());
    Click("PausePanel/Card/Resume");
    EXPECT_TRUE(CrowdPlaying());

    Click("InGamePanel/Controls/Items/Medic");  // no kits: the store opens
    ASSERT_TRUE(Shown("StorePanel"));
    EXPECT_FALSE(CrowdPlaying());
    Click("StorePanel/Window/Close");
    EXPECT_TRUE(CrowdPlaying());

    // No frame runs between this call and the check, so the crowd must stop within the call
    // itself.
    gui->game_ended(false);
    EXPECT_FALSE(CrowdPlaying());
}

TEST_F(LevelHud, TheInstantPowerStrikesTheEnemiesOnScreenAndSpendsOne) {
    PlayerPrefs::SetInt("Intant_Power_Kill", 2);
    // The saved count changes after the HUD has started, so the store controller works its values
    // out again before the click.
    gui->store_controller->calculate_variable_values();
    Seconds(0.5);
    const std::vector<GameObject*> targets = EnemiesOnScreen();
    ASSERT_FALSE(targets.empty()) << "the opening group is not on screen";
    // Health before the strike, in the same order as targets, so that index i means the same enemy
    // in both lists.
    std::vector<int> before;
    for (GameObject* e : targets) before.push_back(e->GetComponent<HealthSystem>()->CurrentHp);
    // The device counts plays from its start, so the check below compares against this earlier
    // number.
    const int blasts = device->CountPlays("power_blast");

    Click("InGamePanel/Controls/Items/InstantPower");
    EXPECT_EQ(PlayerPrefs::GetInt("Intant_Power_Kill"), 1);
    EXPECT_EQ(At("InGamePanel/Controls/Items/InstantPower/Count/Number").GetComponent<engine::Text>()->text, "1");
    for (size_t i = 0; i < targets.size(); ++i) {
        EXPECT_LT(targets[i]->GetComponent<HealthSystem>()->CurrentHp, before[i]) << targets[i]->name << " was not struck";
    }
    EXPECT_TRUE(Shown("InGamePanel/InstantPowerEffect/Look"));
    EXPECT_EQ(device->CountPlays("power_blast"), blasts + 1);
    int bursts = 0;
    for (const auto& o : world.objects()) {
        // rfind with position 0 matches only names that begin with PowerBurst, whatever follows.
        // Destroyed objects can still be in the world's list and are left out of the count.
        if (!o->isDestroyed() && o->name.rfind("PowerBurst", 0) == 0 && o->GetComponent<engine::ParticleSystem>()) ++bursts;
    }
    EXPECT_EQ(bursts, static_cast<int>(targets.size()));
    Seconds(1.0);
    EXPECT_FALSE(Shown("InGamePanel/InstantPowerEffect/Look"));
}

TEST_F(LevelHud, TheInstantPowerIsKeptWhenNoEnemyIsOnScreen) {
    PlayerPrefs::SetInt("Intant_Power_Kill", 2);
    gui->store_controller->calculate_variable_values();
    for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) {
        // The shift of 200 takes the enemies out of view while they stay alive, so visibility
        // alone decides. The frame that follows lets it be worked out again.
        e->transform().SetPosition(e->transform().position() + glm::vec3(200.0f, 0.0f, 0.0f));
    }
    world.Step(kFrame);
    ASSERT_TRUE(EnemiesOnScreen().empty());

    Click("InGamePanel/Controls/Items/InstantPower");
    EXPECT_EQ(PlayerPrefs::GetInt("Intant_Power_Kill"), 2);
    EXPECT_FALSE(Shown("InGamePanel/InstantPowerEffect/Look"));
    EXPECT_FALSE(Shown("StorePanel")) << "the player has powers: no store";
}

TEST_F(LevelHud, TheEnemyBarShowsTheEnemyTheFighterHitAtTheTopRightMirroringThePlayersCard) {
    GameObject& card = At("InGamePanel/EnemyHealthBar/EnemyCard");
    EXPECT_FALSE(card.activeInHierarchy()) << "no enemy was hit yet";
    Seconds(0.5);
    const std::vector<GameObject*> enemies = GameObject::FindGameObjectsWithTag("Enemy");
    ASSERT_GE(enemies.size(), 2u);
    // The later enemy is struck first, so a card that simply showed the first enemy in the list,
    // or that never changed after the first hit, would fail.
    for (GameObject* enemy : {enemies[1], enemies[0]}) {
        Strike(*enemy, 5, Player());
        const HealthSystem* health = enemy->GetComponent<HealthSystem>();
        ASSERT_TRUE(card.activeInHierarchy());
        // Both values are cast before the division; as integers, any health below the maximum
        // would give 0.
        EXPECT_FLOAT_EQ(card.GetComponent<engine::Slider>()->value(),
                        static_cast<float>(health->CurrentHp) / static_cast<float>(health->MaxHp));
        const std::string name = enemy->GetComponent<EnemyActions>()->enemyName;
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(At("InGamePanel/EnemyHealthBar/EnemyCard/Name").GetComponent<engine::Text>()->text, name);
    }

    const engine::UiRect screen = hud->GetComponent<engine::RectTransform>()->worldRect();
    const engine::UiRect mine = At("InGamePanel/TopBar/PlayerCard").GetComponent<engine::RectTransform>()->worldRect();
    const engine::UiRect theirs = card.GetComponent<engine::RectTransform>()->worldRect();
    // The gap on the right must equal the player card's gap on the left. On a screen from 0 to
    // 1920 with the player's card starting at 20, the enemy's card has to end at 1900.
    EXPECT_NEAR(theirs.max().x, screen.max().x - (mine.min().x - screen.min().x), 0.5f);
    EXPECT_NEAR(theirs.min().y, mine.min().y, 0.5f);
    EXPECT_NEAR(theirs.size.x, mine.size.x, 0.5f);
    EXPECT_NEAR(theirs.size.y, mine.size.y, 0.5f);
}

// How the arrow goes away once it showed: the player walks into the next area without
// touching its trigger, or walks onto the trigger and the next wave starts.
struct GoCase {
    const char* label;
    float playerX;
    // Whether standing at playerX sets off the next wave. The arrow must go out in both cases.
    bool waveStarts;
};

// Found by gtest through argument-dependent lookup, so it has to stay in the same namespace as
// GoCase.
void PrintTo(const GoCase& c, std::ostream* os) { *os << c.label; }

class LevelHudGo : public LevelHud, public ::testing::WithParamInterface<GoCase> {};

TEST_P(LevelHudGo, AfterAClearedWaveTheGoArrowPointsToTheNextAreaUntilThePlayerGetsThere) {
    const GoCase c = GetParam();
    auto* waves = GameObject::FindWithTag("wavesystem")->GetComponent<EnemyWave_System>();
    const GoArrow* arrow = At("InGamePanel/GoArrow").GetComponent<GoArrow>();
    EXPECT_EQ(arrow->Pointing(), 0) << "a wave is on";
    // Enemies may still turn up after a round, so everyone tagged is struck down again each second
    // until the wave number moves on. The limit of 20 rounds keeps a stuck wave from hanging the
    // test; the assertion after the loop then reports it.
    for (int guard = 0; guard < 20 && waves->currentWave == 0; ++guard) {
        for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) e->GetComponent<HealthSystem>()->SubstractHealth(999);
        Seconds(1.0);
    }
    ASSERT_EQ(waves->currentWave, 1);
    ASSERT_TRUE(waves->WaitsForNextArea());
    Frames(2);

    // Where area 2 lies on screen, seen from the player.
    const engine::Camera* camera = engine::Camera::main();
    // Waves counts from 0, so index 1 is the second wave.
    const glm::vec3 area = waves->LEVELS[static_cast<size_t>(waves->current_LevelNumber)].Waves[1].AreaCollider->bounds().center();
    // The sides are compared in viewport space, as the player sees them, so the result holds
    // whichever way the camera faces. An area at 0.9 with the player at 0.5 gives 1, the right
    // arrow.
    const int side = camera->WorldToViewportPoint(area).x < camera->WorldToViewportPoint(Player()->transform().position()).x ? -1 : 1;
    EXPECT_EQ(arrow->Pointing(), side);
    EXPECT_EQ(device->CountPlays("go_arrow"), 1) << "the arrow calls once as it shows";
    const char* lit = side < 0 ? "InGamePanel/GoArrow/Left" : "InGamePanel/GoArrow/Right";
    const char* dark = side < 0 ? "InGamePanel/GoArrow/Right" : "InGamePanel/GoArrow/Left";
    int litFrames = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step(kFrame);
        litFrames += Shown(lit) ? 1 : 0;
        EXPECT_FALSE(Shown(dark));
    }
    // Over 60 frames a steady arrow would count 60 and a missing one 0. The wide bounds ask for
    // blinking without fixing its rhythm.
    EXPECT_GT(litFrames, 10);
    EXPECT_LT(litFrames, 55) << "the arrow does not blink";

    glm::vec3 at = Player()->transform().position();
    // Only x changes, so the player keeps the same height and depth on the street.
    at.x = c.playerX;
    Player()->transform().SetPosition(at);
    Frames(3);
    // At x = 10 the wave system still waits, at 18 it no longer does; the arrow's going out
    // therefore cannot hang on the wave starting alone.
    EXPECT_EQ(waves->WaitsForNextArea(), !c.waveStarts);
    EXPECT_EQ(arrow->Pointing(), 0);
    EXPECT_FALSE(Shown(lit));
}

// The labels become part of the test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Ways, LevelHudGo,
                         ::testing::Values(GoCase{"IntoTheArea", 10.0f, false}, GoCase{"OntoTheTrigger", 18.0f, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LevelHud, AnOfferBeyondTheCoinsSaysSoAndSpendsNothing) {
    // Ten coins against a price of 20, with no kits, so that the Medic item leads to the store.
    PlayerPrefs::SetInt("total_coins", 10);
    PlayerPrefs::SetInt("Player_Medic", 0);
    Click("InGamePanel/Controls/Items/Medic");
    ASSERT_TRUE(Shown("StorePanel"));
    const std::string message = "StorePanel/Window/NotEnoughCoins";
    EXPECT_FALSE(Shown(message));

    Click("StorePanel/Window/Offers/Offer_medic_1/Buy");  // 20 coins
    EXPECT_TRUE(Shown(message));
    EXPECT_EQ(At(message + "/Text").GetComponent<engine::Text>()->text, "NOT ENOUGH COINS");
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("Player_Medic"), 0);
    Seconds(1.6);  // the store holds play still; the message goes on the real clock
    EXPECT_FALSE(Shown(message));

    // Exactly the price must be enough: 20 - 20 leaves 0 coins and one kit. The kit count is still
    // 0, so the Medic item opens the store a second time.
    PlayerPrefs::SetInt("total_coins", 20);
    Click("StorePanel/Window/Close");
    Click("InGamePanel/Controls/Items/Medic");
    Click("StorePanel/Window/Offers/Offer_medic_1/Buy");
    EXPECT_FALSE(Shown(message));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Player_Medic"), 1);
}

}  // namespace
