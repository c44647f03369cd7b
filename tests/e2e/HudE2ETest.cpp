// The HUD of the shipped level "1" played with real clicks, taps and keys: the pause and
// help panels, the clock, the instant power, the enemy bar, the crowd, the GO arrow, the
// in-level store, and every button reachable at phone and desktop aspects.
#include "ShippedLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/HealthSystem.h"
#include "game/match/GoArrow.h"
#include "game/opponents/IPowerButtonEnemy.h"
#include "game/match/IngameGui.h"
#include "game/opponents/EnemyWave_System.h"
#include "game/progression/store_item_controller.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Plays the loaded level through clicks, taps, keys and frame steps, then reads the outcome back
// from scene objects, label texts and PlayerPrefs. Controls are found by hierarchy path, so these
// prefixes have to match the object names in the scene. The fixture turns a path into a click at
// the control's centre and answers what is shown, paused or heard. Most tests pass the start panel
// with TapToStart before touching the HUD. Those that need the street empty then call
// ClearOpeningWave, which works only while wave 0 is current.
constexpr const char* kTopBar = "IngameGUI/InGamePanel/TopBar/";
constexpr const char* kItems = "IngameGUI/InGamePanel/Controls/Items/";
constexpr const char* kStore = "IngameGUI/StorePanel/Window/";

class Hud : public e2e::ShippedLevel {
protected:
    IngameGui& Gui() { return *Object("IngameGUI").GetComponent<IngameGui>(); }
    bool Shown(std::string_view path) { return Object(path).activeInHierarchy(); }
    // A stopped game alone is not enough: the store stops play too, so the pause panel must be up
    // as well.
    bool Paused() { return !Running() && Shown("IngameGUI/PausePanel"); }
    // Hands out the label's own string, which changes as the label does. Copy it to compare
    // readings taken on different frames.
    const std::string& TextOf(std::string_view path) { return Object(path).GetComponent<engine::Text>()->text; }
    void ClickOn(const std::string& path) { Click(CentreOf(path)); }

    // A missing object, an inactive one and a stopped source all count as silence.
    bool CrowdPlaying() {
        const GameObject* crowd = GameObject::Find("Crowd Ambience");
        return crowd && crowd->activeInHierarchy() && crowd->GetComponent<engine::AudioSource>()->isPlaying();
    }
    // Living enemies whose mesh is visible. Tagged objects without an IPowerButtonEnemy component
    // are passed over, so the list can be shorter than the tag search.
    static std::vector<GameObject*> EnemiesOnScreen() {
        std::vector<GameObject*> seen;
        for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) {
            const auto* enemy = e->GetComponent<IPowerButtonEnemy>();
            if (enemy && !enemy->IsDead() && enemy->IsMeshVisible()) seen.push_back(e);
        }
        return seen;
    }
    void SetPowerKills(int n) {
        PlayerPrefs::SetInt("Intant_Power_Kill", n);
        // The recalculation follows the write, so that a count changed in the middle of a level
        // reaches the store controller. The key's odd spelling is the one the tests read back and
        // must stay.
        Gui().store_controller->calculate_variable_values();
    }
    // Climbs the parents from the object itself, so the root counts as below itself; running out
    // of parents means the object lies elsewhere.
    static bool Below(const GameObject& go, const engine::Transform& root) {
        for (const engine::Transform* t = &go.transform(); t; t = t->parent()) {
            if (t == &root) return true;
        }
        return false;
    }
    EnemyWave_System& Waves() { return *GameObject::FindWithTag("wavesystem")->GetComponent<EnemyWave_System>(); }
    // Takes the opening wave off the street, as if the player had beaten it.
    void ClearOpeningWave() {
        // Damage is dealt afresh every 60 frames, so enemies that turn up later in the wave are
        // beaten too. Twenty rounds, 1200 frames, bound the wait if the wave never ends.
        for (int guard = 0; guard < 20 && Waves().currentWave == 0; ++guard) {
            for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) e->GetComponent<HealthSystem>()->SubstractHealth(999);
            Step(60);
        }
        ASSERT_EQ(Waves().currentWave, 1) << "the opening wave did not clear";
    }
};

TEST_F(Hud, HelpOpenedFromPauseClosesBackToThePausedGame) {
    TapToStart();
    ClickOn(std::string(kTopBar) + "Pause");
    ASSERT_TRUE(Paused());
    ClickOn("IngameGUI/PausePanel/Card/Help");
    ASSERT_TRUE(Shown("IngameGUI/HelpPanel"));
    ClickOn("IngameGUI/HelpPanel/Card/GotIt");
    EXPECT_FALSE(Shown("IngameGUI/HelpPanel"));
    EXPECT_TRUE(Paused()) << "the game runs on under the pause panel";
    // A copy, not a reference: the label could change during the 90 frames below and a reference
    // would then compare with itself.
    const std::string clock = TextOf(std::string(kTopBar) + "Clock/Time");
    const glm::vec3 at = Player()->transform().position();
    Step(90);
    EXPECT_EQ(TextOf(std::string(kTopBar) + "Clock/Time"), clock);
    // Compared exactly, since a paused fighter may not drift even slightly.
    EXPECT_EQ(Player()->transform().position(), at);

    ClickOn("IngameGUI/PausePanel/Card/Resume");
    EXPECT_TRUE(Running());
    EXPECT_FALSE(Shown("IngameGUI/PausePanel"));
}

// A minute of play, read off the clock every frame: each reading is minutes and seconds
// below 60, never going back, and the minute turns to 01:00.
TEST_F(Hud, TheClockTurnsTheMinuteToOneMinuteFlat) {
    TapToStart();
    ClearOpeningWave();  // nobody ends the match before the minute is up
    std::vector<std::string> shown;
    int last = -1;
    // Ends once 01:01 has been read (last is 61), one reading past the turn. The cap of 3720
    // frames is 62 seconds at 60 frames a second.
    for (int frame = 0; frame < 62 * 60 && last < 61; ++frame) {
        Step();
        const std::string& text = TextOf(std::string(kTopBar) + "Clock/Time");
        // The label keeps its text for many frames; skipping repeats lets the check below demand a
        // strict rise.
        if (!shown.empty() && shown.back() == text) continue;
        shown.push_back(text);
        int minutes = -1, seconds = -1;
        ASSERT_EQ(std::sscanf(text.c_str(), "%2d:%2d", &minutes, &seconds), 2) << text;
        EXPECT_LT(seconds, 60) << text;
        // 00:59 gives 59 and 01:00 gives 60, so the turn of the minute is an ordinary step up. A
        // reading of 00:60 would also give 60, which is why the seconds are checked on their own.
        const int total = minutes * 60 + seconds;
        EXPECT_GT(total, last) << text << " after " << (shown.size() > 1 ? shown[shown.size() - 2] : "");
        last = total;
    }
    // Rising totals could still jump over a second, so both sides of the turn are looked for by
    // name.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "00:59"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "01:00"), shown.end());
}

TEST_F(Hud, TheInstantPowerStrikesTheEnemiesOnScreenAndIsKeptWithNoneThere) {
    for (bool enemiesThere : {true, false}) {
        SCOPED_TRACE(enemiesThere ? "enemies on screen" : "nobody on screen");
        // Each case starts from a fresh level, so the power spent and the enemies hurt in the
        // first do not carry over into the second.
        Reload();
        TapToStart();
        SetPowerKills(2);
        Step(30);
        if (!enemiesThere) {
            for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) {
                // The enemies stay alive and tagged but stand 200 units along x, out of the
                // camera's view. The step after the move lets their visibility catch up.
                e->transform().SetPosition(e->transform().position() + glm::vec3(200.0f, 0.0f, 0.0f));
            }
            Step();
        }
        const std::vector<GameObject*> targets = EnemiesOnScreen();
        // Proves the set-up before the click: without it, a case with the wrong enemies on screen
        // would test the other branch.
        ASSERT_EQ(targets.empty(), !enemiesThere);
        std::vector<int> before;
        for (GameObject* e : targets) before.push_back(e->GetComponent<HealthSystem>()->CurrentHp);

        ClickOn(std::string(kItems) + "InstantPower");
        // Of two powers, one is spent when somebody is struck and none when nobody is there. The
        // badge on the button must agree with the saved count.
        EXPECT_EQ(PlayerPrefs::GetInt("Intant_Power_Kill"), enemiesThere ? 1 : 2);
        EXPECT_EQ(TextOf(std::string(kItems) + "InstantPower/Count/Number"), enemiesThere ? "1" : "2");
        for (size_t i = 0; i < targets.size(); ++i) {
            EXPECT_LT(targets[i]->GetComponent<HealthSystem>()->CurrentHp, before[i]) << targets[i]->name << " was not struck";
        }
        EXPECT_FALSE(Shown("IngameGUI/StorePanel")) << "the player has powers: no store";
        EXPECT_TRUE(Running());
    }
}

TEST_F(Hud, APunchShowsTheEnemysHealthFallingOnTheTopRightBar) {
    TapToStart();
    const std::string card = "IngameGUI/InGamePanel/EnemyHealthBar/EnemyCard";
    Step(30);
    EXPECT_FALSE(Shown(card)) << "no enemy was hit yet";
    const std::vector<GameObject*> enemies = GameObject::FindGameObjectsWithTag("Enemy");
    ASSERT_FALSE(enemies.empty());
    GameObject* enemy = enemies.front();
    const HealthSystem* health = enemy->GetComponent<HealthSystem>();
    std::vector<float> bar;
    for (int punch = 0; punch < 8 && bar.size() < 2; ++punch) {
        // Set-up: the enemy stands just in front of the fighter for each punch. The fighter
        // walks along world x and looks along z: looking along +z it faces towards -x.
        const float facing = -Player()->transform().forward().z;
        // When the fighter's forward z is 1, facing is -1 and the enemy lands one unit towards -x.
        // Placing it again before each punch undoes any knock-back or walking.
        enemy->transform().SetPosition(Player()->transform().position() + glm::vec3(facing, 0.0f, 0.0f));
        PressKey("J");
        Step(30);
        if (!Shown(card)) continue;
        const float value = Object(card).GetComponent<engine::Slider>()->value();
        // Keeps a reading only if it is lower than the last, so two entries mean the bar was seen
        // to fall. Punches that miss add nothing, hence up to eight tries.
        if (bar.empty() || value < bar.back()) bar.push_back(value);
    }
    ASSERT_GE(bar.size(), 2u) << "two punches did not show on the enemy bar";
    EXPECT_LT(bar.back(), bar.front());
    // The slider holds a fraction of full health: 30 of 40 points reads 0.75. The casts keep the
    // division from being done in whole numbers.
    EXPECT_FLOAT_EQ(bar.back(), static_cast<float>(health->CurrentHp) / static_cast<float>(health->MaxHp));
    EXPECT_FALSE(TextOf(card + "/Name").empty());
    const engine::UiRect rect = Object(card).GetComponent<engine::RectTransform>()->worldRect();
    // Testing the lower left corner is enough to place the whole card: at 1920x1080 it must lie
    // beyond x 960 and above y 540.
    EXPECT_GT(rect.min().x, screenWidth * 0.5f) << "right half";
    EXPECT_GT(rect.min().y, screenHeight * 0.5f) << "top half";
}

TEST_F(Hud, TheCrowdFallsSilentWhilePausedAndInTheStore) {
    PlayerPrefs::SetInt("Player_Medic", 0);
    TapToStart();
    ASSERT_TRUE(CrowdPlaying()) << "the tap starts the crowd";
    struct Panel {
        const char* open;
        const char* close;
    };
    const Panel panels[] = {{"InGamePanel/TopBar/Pause", "PausePanel/Card/Resume"},
                            {"InGamePanel/Controls/Items/Medic", "StorePanel/Window/Close"}};  // no kits: the store opens
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.open);
        ClickOn(std::string("IngameGUI/") + p.open);
        EXPECT_FALSE(Running());
        EXPECT_FALSE(CrowdPlaying());
        // Looks again after 30 frames, so that a crowd which starts up again while the panel is
        // open is caught.
        Step(30);
        EXPECT_FALSE(CrowdPlaying());
        ClickOn(std::string("IngameGUI/") + p.close);
        EXPECT_TRUE(Running());
        EXPECT_TRUE(CrowdPlaying());
    }
}

TEST_F(Hud, AfterTheOpeningWaveTheGoArrowPointsTheWayTheFighterWalksToTheNextArea) {
    TapToStart();
    const GoArrow& arrow = *Object("IngameGUI/InGamePanel/GoArrow").GetComponent<GoArrow>();
    EXPECT_EQ(arrow.Pointing(), 0) << "a wave is on";
    ClearOpeningWave();
    Step(2);
    ASSERT_TRUE(Waves().WaitsForNextArea());

    const engine::Camera* camera = engine::Camera::main();
    // Waves[1] is the second wave, the one that waits once the opening wave at index 0 is beaten.
    const glm::vec3 area = Waves().LEVELS[static_cast<size_t>(Waves().current_LevelNumber)].Waves[1].AreaCollider->bounds().center();
    const float areaOnScreen = camera->WorldToViewportPoint(area).x;
    const float playerOnScreen = camera->WorldToViewportPoint(Player()->transform().position()).x;
    // Sides are judged on screen, since world x need not grow to the right in the camera's view.
    // An area at 0.2 and a fighter at 0.5 give -1, the left.
    const int side = areaOnScreen < playerOnScreen ? -1 : 1;
    ASSERT_EQ(arrow.Pointing(), side);
    const std::string lit = std::string("IngameGUI/InGamePanel/GoArrow/") + (side < 0 ? "Left" : "Right");
    // The arrow need not be lit on each frame, so one lit frame out of 60 is enough.
    bool litOnce = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        litOnce = litOnce || Shown(lit);
    }
    EXPECT_TRUE(litOnce);

    const char* key = side < 0 ? "Left" : "Right";
    const float startX = Player()->transform().position().x;
    KeyDown(key);
    int frames = 0;
    // Walks until the arrow goes out, for at most 1200 frames; a turn to the other side on the way
    // fails at once.
    for (; frames < 20 * 60 && arrow.Pointing() != 0; ++frames) {
        ASSERT_EQ(arrow.Pointing(), side) << "the arrow turned while the fighter walked its way";
        Step();
    }
    KeyUp(key);
    EXPECT_EQ(arrow.Pointing(), 0) << "the fighter walked " << Player()->transform().position().x - startX;
    EXPECT_FALSE(Shown(lit));
    EXPECT_LT(std::abs(Player()->transform().position().x - area.x), std::abs(startX - area.x)) << "the fighter went towards the area";
}

TEST_F(Hud, AnOfferBeyondTheCoinsSaysNotEnoughCoinsAndSpendsNothing) {
    // Ten coins fall short of the offer's price, and having no kits makes the Medic button open
    // the store.
    PlayerPrefs::SetInt("total_coins", 10);
    PlayerPrefs::SetInt("Player_Medic", 0);
    TapToStart();
    ClickOn(std::string(kItems) + "Medic");
    ASSERT_TRUE(Shown("IngameGUI/StorePanel"));
    const std::string message = std::string(kStore) + "NotEnoughCoins";
    EXPECT_FALSE(Shown(message));

    ClickOn(std::string(kStore) + "Offers/Offer_medic_1/Buy");  // 20 coins
    EXPECT_TRUE(Shown(message));
    EXPECT_EQ(TextOf(message + "/Text"), "NOT ENOUGH COINS");
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("Player_Medic"), 0);
    EXPECT_FALSE(Running()) << "the store still holds play";
}

// Every button shown on each screen of the level takes a click at its centre itself: no
// other control, panel or invisible surface lies over it.
TEST_F(Hud, EveryShownButtonTakesAClickAtItsCentreAtEveryAspect) {
    struct Screenful {
        const char* panel;               // the panel on top, whose buttons are checked
        std::vector<const char*> opens;  // clicked in turn from the tap panel
    };
    const Screenful screenfuls[] = {
        {"LevelStartPanel", {}},
        {"InGamePanel", {"LevelStartPanel/TapToPlay"}},
        {"PausePanel", {"LevelStartPanel/TapToPlay", "InGamePanel/TopBar/Pause"}},
        {"HelpPanel", {"LevelStartPanel/TapToPlay", "InGamePanel/TopBar/Pause", "PausePanel/Card/Help"}},
        {"StorePanel", {"LevelStartPanel/TapToPlay", "InGamePanel/Controls/Items/Medic"}},
    };
    const glm::ivec2 screens[] = {{1920, 1080}, {1440, 1080}, {2520, 1080}};  // 16:9, 4:3, 21:9
    PlayerPrefs::SetInt("Player_Medic", 0);
    for (glm::ivec2 screen : screens) {
        screenWidth = screen.x;
        screenHeight = screen.y;
        // The new size is set before the reload, so the level is laid out for it and the click
        // points are worked out on the same screen.
        engine::Screen::SetSize(screen.x, screen.y);
        for (const Screenful& s : screenfuls) {
            SCOPED_TRACE(std::string(s.panel) + " at " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
            Reload();
            for (const char* open : s.opens) ClickOn(std::string("IngameGUI/") + open);
            const engine::Transform& panel = Object(std::string("IngameGUI/") + s.panel).transform();
            int buttons = 0;
            for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
                GameObject& go = button->gameObject();
                // Panels underneath can stay active, so only buttons inside the top panel are
                // counted.
                if (!go.activeInHierarchy() || !Below(go, panel)) continue;
                ++buttons;
                GameObject* const hit = engine::EventSystem::Raycast(CentreOf(go));
                GameObject* owner = hit;  // a badge or label on a button is part of it
                while (owner && !owner->GetComponent<engine::Button>()) {
                    owner = owner->transform().parent() ? &owner->transform().parent()->gameObject() : nullptr;
                }
                EXPECT_EQ(owner, &go) << go.name << " is covered by " << (hit ? hit->name : "nothing");
            }
            // A panel without any shown button would otherwise pass with nothing checked.
            EXPECT_GT(buttons, 0);
        }
    }
}

}  // namespace
