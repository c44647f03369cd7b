/*
 * Checks how a fighter's health starts, falls, heals and is shown on screen. A case creates a
 * fighter, runs one frame so that its start-up applies stored upgrades or fixed enemy health, then
 * calls the health operations directly. Results are read from the component, from a probe that
 * counts death messages and from a listener on the class-wide health event. The later cases wire
 * up a HUD bar that follows the same event, so a hit travels from the fighter through the event to
 * the slider and name. Fields and preferences must be set before the first frame, because start-up
 * reads them then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/UIHUDHealthBar.h"
#include "game/progression/game_data.h"

using engine::GameObject;
using engine::PlayerPrefs;

// Records the "Death" messages its object receives.
class DeathProbe : public engine::Behaviour {
    ALLEY_COMPONENT(DeathProbe, Behaviour)
public:
    int deaths = 0;
    void Death() { ++deaths; }
};
// The schema entry is what makes Death reachable by name, so a message sent to the object arrives
// here without the sender knowing this class.
ALLEY_TYPE(DeathProbe)
void DeathProbe::Describe(engine::Schema<DeathProbe>& s) { s.method("Death", &DeathProbe::Death); }

// Stands in for the enemy component that carries the display name.
class EnemyNameProbe : public engine::Behaviour {
    ALLEY_COMPONENT(EnemyNameProbe, Behaviour)
public:
    std::string enemyName;
};
// The bar has to find the name through this field entry, since it cannot know a class that exists
// only in these tests.
ALLEY_TYPE(EnemyNameProbe)
void EnemyNameProbe::Describe(engine::Schema<EnemyNameProbe>& s) { s.field("enemyName", &EnemyNameProbe::enemyName); }

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// Collects health events in order for as long as it lives. The event belongs to the class, not to
// one fighter, so the destructor must unsubscribe; otherwise a later change would write into a
// dead vector. Created before a fighter's first frame it also records the start-up report, created
// after it only later changes.
struct HealthEvents {
    std::vector<std::pair<float, GameObject*>> seen;
    HealthEvents() {
        HealthSystem::onHealthChange.Subscribe(this, [this](float p, GameObject* go) { seen.emplace_back(p, go); });
    }
    ~HealthEvents() { HealthSystem::onHealthChange.Unsubscribe(this); }
};

class Health : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::Clear();
        // Gives each case an empty preference store, so an upgrade or fighter choice saved by one
        // case cannot change the health expected in another.
        PlayerPrefs::Use(nullptr);
    }

    // The tag and the values are in place before any frame runs, so start-up sees them as if they
    // came from a scene. The death probe sits on the same object because the message goes to that
    // object.
    HealthSystem& Fighter(const std::string& tag, int maxHp, int currentHp, bool boss = false) {
        GameObject& go = world.CreateGameObject(tag + " fighter");
        go.SetTag(tag);
        go.AddComponent<DeathProbe>();
        HealthSystem& h = go.AddComponent<HealthSystem>();
        h.MaxHp = maxHp;
        h.CurrentHp = currentHp;
        h.IsBoss = boss;
        return h;
    }

    // Must be called before the player's first frame, because the player looks up the "health_bar"
    // tag once, at its start.
    engine::Image& Bar() {
        GameObject& go = world.CreateGameObject("health bar");
        go.SetTag("health_bar");
        auto& image = go.AddComponent<engine::Image>();
        image.imageType = engine::ImageType::Filled;
        return image;
    }

    static int Deaths(const HealthSystem& h) { return h.GetComponent<DeathProbe>()->deaths; }

    void Frame() { world.Step(0.02); }

    engine::World world;
};

// Each call that ends at zero sends Death, even when health was already zero: from 8, hits of 30
// and 1 give two deaths. Health never goes negative, and a dead enemy is retagged "dead" while a
// player keeps its tag.
TEST_F(Health, DamageClampsAtZeroAndSendsDeathOnEveryCallThatFindsZero) {
    struct Case {
        const char* tag;
        int current;
        std::vector<int> hits;
        int hp;
        int deaths;
        const char* tagAfter;
    };
    const Case cases[] = {
        {"Enemy", 20, {5}, 15, 0, "Enemy"},
        {"Enemy", 20, {20}, 0, 1, "dead"},
        {"Enemy", 20, {600000}, 0, 1, "dead"},
        {"Enemy", 8, {30, 1}, 0, 2, "dead"},
        {"Player", 20, {25}, 0, 1, "Player"},
        {"Player", 20, {20, 3, 3}, 0, 3, "Player"},
    };
    for (const Case& c : cases) {
        HealthSystem& h = Fighter(c.tag, 20, c.current);
        // Start-up has to finish first, since it may replace the health values that the hits are
        // counted against.
        Frame();
        for (int d : c.hits) h.SubstractHealth(d);
        SCOPED_TRACE(std::string(c.tag) + " from " + std::to_string(c.current));
        EXPECT_EQ(h.CurrentHp, c.hp);
        EXPECT_EQ(h.isDead(), c.hp == 0);
        EXPECT_EQ(Deaths(h), c.deaths);
        EXPECT_EQ(h.gameObject().tag(), c.tagAfter);
        EXPECT_FLOAT_EQ(h.currentHp_Float, static_cast<float>(c.hp));
        EXPECT_FLOAT_EQ(h.maxHp_Float, 20.0f);
    }
}

TEST_F(Health, HealingStopsAtMaxHpAndAlwaysRaisesTheEvent) {
    HealthSystem& h = Fighter("Enemy", 20, 5);
    Frame();
    // Subscribed after the start-up frame, so the two events counted below come from the two
    // heals. The second heal changes nothing, at 20 of 20, and still reports 1.0.
    HealthEvents events;
    h.AddHealth(30);
    EXPECT_EQ(h.CurrentHp, 20);
    h.AddHealth(30);
    EXPECT_EQ(h.CurrentHp, 20);
    ASSERT_EQ(events.seen.size(), 2u);
    EXPECT_FLOAT_EQ(events.seen[1].first, 1.0f);
    EXPECT_EQ(Deaths(h), 0);
}

TEST_F(Health, InvulnerableFighterKeepsItsHealthButTheBarAndEventAreRefreshed) {
    engine::Image& bar = Bar();
    HealthSystem& h = Fighter("Player", 20, 20);
    Frame();
    // Puts the bar into a wrong state on purpose: if the blocked hit skipped the redraw, the fill
    // would stay at 0.1 and the colour red.
    bar.SetFillAmount(0.1f);
    bar.color = kRed;
    h.invulnerable = true;
    HealthEvents events;
    h.SubstractHealth(50);
    EXPECT_EQ(h.CurrentHp, 20);
    EXPECT_EQ(Deaths(h), 0);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    EXPECT_EQ(bar.color, kWhite);
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_FLOAT_EQ(events.seen[0].first, 1.0f);
}

// The step comes from the key of the selected fighter, so fighter 2 ignores a step saved for
// weapon 1 and stays at 20 x 1, while its own step of 3 gives 60. A missing key counts as step 1;
// taken as 0 it would start the player dead.
TEST_F(Health, ThePlayerStartsWithMaxHpTimesItsFightersHealthStep) {
    struct Case {
        int fighter;
        std::vector<std::pair<std::string, int>> prefs;
        int expected;
    };
    const Case cases[] = {
        {1, {{"weapon_1_health", 2}}, 40},
        {1, {{"weapon_1_health", 1}}, 20},
        {1, {}, 20},  // the upgrade bar never woke: first step, not 0
        {2, {{"weapon_1_health", 3}}, 20},
        {2, {{"weapon_1_health", 3}, {"weapon_2_health", 3}}, 60},
    };
    for (const Case& c : cases) {
        PlayerPrefs::Use(nullptr);
        PlayerPrefs::SetInt("character_sel_1", c.fighter);
        for (const auto& [key, value] : c.prefs) PlayerPrefs::SetInt(key, value);
        HealthSystem& h = Fighter("Player", 20, 20);
        Frame();
        SCOPED_TRACE("fighter " + std::to_string(c.fighter) + ", expecting " + std::to_string(c.expected));
        EXPECT_EQ(h.MaxHp, c.expected);
        EXPECT_EQ(h.CurrentHp, c.expected);
        EXPECT_FALSE(h.isDead());
        // Removes this player and runs a frame, so that the next case does not begin with two
        // objects tagged "Player".
        world.Destroy(&h.gameObject());
        Frame();
    }
}

// The single start-up event carries the scene's 10 of 20, which is 0.5. The upgrade then sets both
// values to 20 x 2 = 40, so the player starts full rather than at a scaled 20, and no second event
// announces it.
TEST_F(Health, StartReportsTheSceneValuesBeforeTheUpgradeApplies) {
    PlayerPrefs::SetInt("weapon_1_health", 2);
    HealthSystem& h = Fighter("Player", 20, 10);
    HealthEvents events;
    Frame();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_FLOAT_EQ(events.seen[0].first, 0.5f);
    EXPECT_EQ(h.CurrentHp, 40);
}

// The fixed values begin at level 3: 20 for an ordinary enemy and 40 for a boss, whatever the
// scene says. Level 2 keeps the scene's 55, and so does an object without the "Enemy" tag at level
// 3.
TEST_F(Health, EnemiesAfterLevelTwoStartWithFixedHealth) {
    struct Case {
        int level;
        const char* tag;
        bool boss;
        int expected;
    };
    const Case cases[] = {
        {1, "Enemy", false, 55}, {2, "Enemy", false, 55}, {2, "Enemy", true, 55},
        {3, "Enemy", false, 20}, {3, "Enemy", true, 40},  {9, "Enemy", true, 40},
        {3, "Untagged", false, 55},
    };
    for (const Case& c : cases) {
        game_data::Instance()->level_no = c.level;
        HealthSystem& h = Fighter(c.tag, 55, 55, c.boss);
        Frame();
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.boss ? " boss" : ""));
        EXPECT_EQ(h.MaxHp, c.expected);
        EXPECT_EQ(h.CurrentHp, c.expected);
    }
    game_data::Instance()->level_no = 3;
    HealthSystem& player = Fighter("Player", 20, 20);
    Frame();
    EXPECT_EQ(player.MaxHp, 20);
}

TEST_F(Health, ThePlayersBarFillsWithHealthAndTurnsRedBelowThirtyPercent) {
    engine::Image& bar = Bar();
    HealthSystem& h = Fighter("Player", 100, 100);
    Frame();
    ASSERT_EQ(h.Health_Bar.get(), &bar.gameObject());
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);  // untouched at start

    struct Step {
        int damage;
        float fill;
        engine::Color colour;
    };
    // Starting from 100, the hits leave 40, 30, 29 and 0. At exactly 0.3 the bar is still white,
    // because red needs a fraction strictly below it.
    const Step steps[] = {{60, 0.4f, kWhite}, {10, 0.3f, kWhite}, {1, 0.29f, kRed}, {29, 0.0f, kRed}};
    for (const Step& s : steps) {
        h.SubstractHealth(s.damage);
        EXPECT_FLOAT_EQ(bar.fillAmount(), s.fill);
        EXPECT_EQ(bar.color, s.colour) << "at fill " << s.fill;
    }
    h.AddHealth(50);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.5f);
    EXPECT_EQ(bar.color, kRed);  // only damage recolours
    // A hit of zero damage runs the colour choice again without changing health, and at 0.5 that
    // gives white.
    h.SubstractHealth(0);
    EXPECT_EQ(bar.color, kWhite);
}

TEST_F(Health, AnEnemyNeverDrawsTheHealthBar) {
    engine::Image& bar = Bar();
    HealthSystem& enemy = Fighter("Enemy", 20, 20);
    // Hands the enemy a working bar directly, so it is the enemy's tag and not a missing reference
    // that must keep it from drawing. Had it drawn, 2 of 20 would show as 0.1 in red.
    enemy.Health_Bar = &bar.gameObject();
    Frame();
    enemy.SubstractHealth(18);
    enemy.AddHealth(1);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f);
    EXPECT_EQ(bar.color, kWhite);
}

TEST_F(Health, EveryChangeTellsListenersTheFractionAndTheFighter) {
    HealthSystem& player = Fighter("Player", 20, 20);
    HealthSystem& enemy = Fighter("Enemy", 40, 40);
    Frame();
    HealthEvents events;
    enemy.SubstractHealth(10);
    player.SubstractHealth(15);
    player.AddHealth(5);
    enemy.SubstractHealth(40);
    const std::vector<std::pair<float, GameObject*>> expected = {
        {0.75f, &enemy.gameObject()},
        {0.25f, &player.gameObject()},
        {0.5f, &player.gameObject()},
        {0.0f, &enemy.gameObject()},
    };
    // The fractions are compared exactly, which works because quarters and halves have exact float
    // values. The enemy's last hit takes 40 from 30 and reports 0, not a negative fraction.
    EXPECT_EQ(events.seen, expected);
}

TEST_F(Health, APlayerWithoutAHealthBarSaysSoAndStillTakesDamageAndHealing) {
    HealthSystem& h = Fighter("Player", 20, 20);
    HealthEvents events;
    Frame();
    EXPECT_TRUE(engine::Log::Contains("No object tagged 'health_bar' found for Player fighter"));
    h.SubstractHealth(15);
    h.AddHealth(2);
    EXPECT_EQ(h.CurrentHp, 7);
    EXPECT_EQ(events.seen.size(), 3u);

    // A tagged object without an Image is still accepted as the bar, so both the damage and the
    // healing path must cope with finding no image on it: 20 - 19 + 1 = 2.
    GameObject& imageless = world.CreateGameObject("bar without image");
    imageless.SetTag("health_bar");
    HealthSystem& second = Fighter("Player", 20, 20);
    Frame();
    EXPECT_EQ(second.Health_Bar.get(), &imageless);
    second.SubstractHealth(19);
    second.AddHealth(1);
    EXPECT_EQ(second.CurrentHp, 2);
}

TEST_F(Health, HealthOperationsAreCallableByName) {
    HealthSystem& h = Fighter("Enemy", 20, 20);
    Frame();
    h.gameObject().SendMessage("SubstractHealth", 12);
    h.gameObject().SendMessage("AddHealth", 2);
    EXPECT_EQ(h.CurrentHp, 10);
}

class HealthBar : public Health {
protected:
    struct Hud {
        UIHUDHealthBar* bar;
        engine::Slider* slider;
        engine::Text* name;
        engine::Image* portrait;
    };

    // Wires the bar to its pieces before any frame runs, so its start-up finds them in place. The
    // pointers in Hud are owned by the world and are valid only while it lives.
    Hud MakeHud(bool isPlayer) {
        GameObject& root = world.CreateGameObject(isPlayer ? "player bar" : "enemy bar");
        Hud hud{};
        hud.slider = &world.CreateGameObject("slider", &root.transform()).AddComponent<engine::Slider>();
        hud.name = &world.CreateGameObject("name", &root.transform()).AddComponent<engine::Text>();
        hud.portrait = &world.CreateGameObject("portrait", &root.transform()).AddComponent<engine::Image>();
        hud.bar = &root.AddComponent<UIHUDHealthBar>();
        hud.bar->isPlayer = isPlayer;
        hud.bar->HpSlider = hud.slider;
        hud.bar->nameField = hud.name;
        hud.bar->playerPortrait = hud.portrait;
        return hud;
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) Frame();
    }
};

TEST_F(HealthBar, ThePlayerBarShowsThePlayersPortraitNameAndHealthOnly) {
    HealthSystem& player = Fighter("Player", 20, 20);
    player.PlayerName = "Rika";
    player.HUDPortrait = std::make_shared<engine::UiSprite>();
    HealthSystem& enemy = Fighter("Enemy", 20, 20);
    Hud hud = MakeHud(true);
    Frame();
    EXPECT_EQ(hud.portrait->sprite, player.HUDPortrait);
    EXPECT_EQ(hud.name->text, "Rika");
    player.SubstractHealth(5);
    EXPECT_FLOAT_EQ(hud.slider->value(), 0.75f);
    // An enemy's event reaches the player bar too, as listeners share one event, and must leave
    // its slider alone.
    enemy.SubstractHealth(15);
    EXPECT_FLOAT_EQ(hud.slider->value(), 0.75f);
    Run(1.0f);
    EXPECT_TRUE(hud.slider->gameObject().activeSelf());
}

TEST_F(HealthBar, APlayerBarWithoutAPlayerKeepsItsPieces) {
    Hud hud = MakeHud(true);
    hud.name->text = "label";
    Frame();
    EXPECT_TRUE(engine::Log::Contains("No HealthSystem found on an object tagged 'Player'"));
    EXPECT_EQ(hud.name->text, "label");
}

TEST_F(HealthBar, TheEnemyBarFollowsTheLastEnemyHitAndHidesTwoSecondsAfterItDies) {
    HealthSystem& thug = Fighter("Enemy", 20, 20);
    thug.gameObject().AddComponent<EnemyNameProbe>().enemyName = "Vito";
    HealthSystem& boss = Fighter("Enemy", 40, 40);
    boss.gameObject().AddComponent<EnemyNameProbe>().enemyName = "Big Sal";
    HealthSystem& player = Fighter("Player", 20, 20);
    Hud hud = MakeHud(false);
    hud.name->text = "placeholder";
    Frame();
    EXPECT_TRUE(hud.slider->gameObject().activeSelf());
    Frame();
    EXPECT_FALSE(hud.slider->gameObject().activeSelf());  // hidden after one frame
    EXPECT_EQ(hud.name->text, "");

    player.SubstractHealth(5);
    EXPECT_FALSE(hud.slider->gameObject().activeSelf());
    thug.SubstractHealth(5);
    EXPECT_TRUE(hud.slider->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(hud.slider->value(), 0.75f);
    EXPECT_EQ(hud.name->text, "Vito");
    boss.SubstractHealth(10);
    EXPECT_EQ(hud.name->text, "Big Sal");

    // A hit on the thug takes the bar back from the boss, and its death starts the hide delay. The
    // two runs below stop about 0.1 s on either side of two seconds, which leaves room for the
    // frame length.
    thug.SubstractHealth(99);
    EXPECT_FLOAT_EQ(hud.slider->value(), 0.0f);
    EXPECT_EQ(hud.name->text, "Vito");
    Run(1.9f);
    EXPECT_TRUE(hud.slider->gameObject().activeSelf());
    Run(0.2f);
    EXPECT_FALSE(hud.slider->gameObject().activeSelf());
    EXPECT_EQ(hud.name->text, "");
}

TEST_F(HealthBar, TheEnemyBarStaysWithTheEnemyBeingHit) {
    HealthSystem& thug = Fighter("Enemy", 20, 20);
    thug.gameObject().AddComponent<EnemyNameProbe>().enemyName = "Vito";
    Hud hud = MakeHud(false);
    // Lets the bar go through its initial hide first, so that this does not clear the name in the
    // middle of the case.
    Run(0.1f);
    thug.SubstractHealth(5);
    ASSERT_EQ(hud.name->text, "Vito");

    // A newcomer's start reports full health: the bar does not switch to it.
    HealthSystem& newcomer = Fighter("Enemy", 20, 20);
    newcomer.gameObject().AddComponent<EnemyNameProbe>().enemyName = "Nico";
    Frame();
    EXPECT_EQ(hud.name->text, "Vito");
    EXPECT_FLOAT_EQ(hud.slider->value(), 0.75f);

    // The thug falls; hitting the newcomer before the bar hides keeps it up on the newcomer.
    thug.SubstractHealth(99);
    Run(1.0f);
    // This hit comes one second after the thug's death, and the next run ends three seconds after
    // it. The bar would be gone by then if the pending hide had not been dropped.
    newcomer.SubstractHealth(4);
    Run(2.0f);
    EXPECT_TRUE(hud.slider->gameObject().activeSelf());
    EXPECT_EQ(hud.name->text, "Nico");
    EXPECT_FLOAT_EQ(hud.slider->value(), 0.8f);
}

TEST_F(HealthBar, ADisabledBarStopsListening) {
    HealthSystem& player = Fighter("Player", 20, 20);
    Hud hud = MakeHud(true);
    Frame();
    hud.bar->SetEnabled(false);
    player.SubstractHealth(10);
    EXPECT_FLOAT_EQ(hud.slider->value(), 1.0f);
    hud.bar->SetEnabled(true);
    // The event carries the whole fraction, not the change, so the hit missed while disabled does
    // no lasting harm: 20 - 10 - 5 leaves 5, shown as 0.25.
    player.SubstractHealth(5);
    EXPECT_FLOAT_EQ(hud.slider->value(), 0.25f);
}

}  // namespace
