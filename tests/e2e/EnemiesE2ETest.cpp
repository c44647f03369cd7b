// The enemies of the shipped level "1" against a fighter played with real clicks, taps and
// keys: the power kick dashes to every shipped enemy kind and strikes it, the stick and the
// arrow keys walk the fighter after a grab or a power kick, every engaged enemy strikes and
// no two stand on one spot, a level restarted from the pause card fights as the first run
// does, and an enemy behind a street crate walks round it.
#include "StreetEnemies.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitAnimator.h"

namespace {

using engine::GameObject;
using U = UNITSTATE;

constexpr const char* kPowerKick = "IngameGUI/InGamePanel/Controls/TouchControls/Fight_Controls/PowerPunch";

class Enemies : public e2e::StreetEnemies {
protected:
    // Clicks or taps the power kick, then watches an enemy for two seconds: how close the
    // fighter came to its marker, whether it went down and whether it guarded instead.
    struct Kick {
        float nearest = 100.0f;
        bool knocked = false;
        bool guarded = false;
    };
    Kick PowerKick(EnemyAI& enemy, bool tap) {
        const GameObject* marker = enemy.animator ? enemy.animator->Pos_For_Running_Kick.get() : nullptr;
        EXPECT_TRUE(Object(kPowerKick).GetComponent<engine::Image>()->enabled()) << "the power kick is on show";
        if (tap) {
            Tap(CentreOf(kPowerKick));
        } else {
            Click(CentreOf(kPowerKick));
        }
        Kick k;
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            if (marker) k.nearest = std::min(k.nearest, glm::distance(PlayerAt(), marker->transform().position()));
            k.knocked = k.knocked || Down(enemy);
            k.guarded = k.guarded || enemy.enemyState == U::DEFEND;
        }
        return k;
    }
};

TEST_F(Enemies, ThePowerKickDashesToEveryShippedEnemyKindAndStrikesIt) {
    struct Case {
        const char* kind;
        bool tap;
    };
    const Case cases[] = {{"enemy_thug", false}, {"enemy_punk", true}, {"enemy_bruiser", false}, {"boss_butcher", true},
                          {"boss_kingpin", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.tap ? ", tapped" : ", clicked"));
        engine::PlayerPrefs::SetInt("Intant_Power_Kill", 1);
        Start();
        ClearStreet();
        // Four metres up the street, on the fighter's screen right.
        EnemyAI& enemy = Spawn(PlayerAt() + glm::vec3(-4.0f, 0.0f, 0.0f), c.kind);
        Step(5);
        const Kick k = PowerKick(enemy, c.tap);
        EXPECT_LT(k.nearest, 0.25f) << "the fighter dashed to the enemy's marker (if it has one)";
        // The heavier kinds guard some kicks; a kick that reaches them is knocked down or guarded.
        EXPECT_TRUE(k.knocked || k.guarded) << "and the kick reached it";
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Intant_Power_Kill"), 0) << "one power kill paid";
    }
}

TEST_F(Enemies, AfterAGrabOrAPowerKickTheStickAndTheArrowKeysWalkTheFighter) {
    struct Case {
        const char* name;
        const char* key;     // a grab key pressed until the enemy goes down; null for the power kick
        const char* kicked;  // the kind the power kick is aimed at
        bool keys;           // walked with the arrow keys, else with a finger on the stick side
    };
    const Case cases[] = {
        {"grab chain, then the stick", "H", "", false},
        {"grab chain, then the arrows", "H", "", true},
        {"grab and punches, then the stick", "G", "", false},
        {"power kick, then the stick", nullptr, "enemy_thug", false},
        {"power kick, then the arrows", nullptr, "enemy_thug", true},
        {"power kick guarded, then the stick", nullptr, "boss_kingpin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::SetInt("Intant_Power_Kill", 1);
        Start();
        ClearStreet();
        if (c.key) {
            // Close in front of the fighter, who starts looking at screen right (world -x).
            EnemyAI& enemy = Spawn(PlayerAt() + glm::vec3(-0.8f, 0.0f, 0.0f));
            enemy.enableAI = false;
            Step(5);
            bool frozen = false;
            bool knocked = false;
            for (int press = 0; press < 12 && !knocked; ++press) {
                PressKey(c.key);
                for (int frame = 0; frame < 40 && !knocked; ++frame) {
                    Step();
                    frozen = frozen || Stick().Stop_JoyStick_During_Grab;
                    knocked = Down(enemy);
                }
            }
            ASSERT_TRUE(knocked) << "the grab's last blow knocks the enemy down";
            if (std::string(c.key) == "H") {
                EXPECT_TRUE(frozen) << "the chain holds the stick while it lasts";
            }
        } else {
            EnemyAI& enemy = Spawn(PlayerAt() + glm::vec3(-4.0f, 0.0f, 0.0f), c.kicked);
            Step(5);
            const Kick k = PowerKick(enemy, true);
            ASSERT_TRUE(k.knocked || k.guarded) << "the power kick reaches the enemy";
        }
        Step(90);  // the blow plays out
        EXPECT_FALSE(Stick().Stop_JoyStick_During_Grab) << "the stick is let go";

        // Screen left walks the fighter towards world +x.
        const float before = PlayerAt().x;
        if (c.keys) {
            KeyDown("Left");
            Step(40);
            KeyUp("Left");
        } else {
            Drag(StickSide(), StickSide() + glm::vec2(-150, 0));
            Step(40);
            FingerUp(StickSide() + glm::vec2(-150, 0));
        }
        EXPECT_GT(PlayerAt().x - before, 0.5f) << "the fighter walked where it was sent";
    }
}

// Enemies that engage up to the limit of three, and wait beyond it.
class Engaged : public Enemies {
protected:
    // The opening group and more from either side, as later waves bring them, up to `count`.
    void FillStreet(size_t count) {
        const glm::vec3 p = PlayerAt();
        for (float x : {-5.0f, 6.0f}) {
            if (Alive().size() < count) Spawn(p + glm::vec3(x, 0.0f, 0.5f));
        }
        Step();
    }
    // Plays `seconds`: every engaged enemy strikes the fighter, and no two enemies stand on
    // one spot (bodies overlapping by more than a third of their width; walking bodies may
    // brush) for a second or more. Returns the number of engagers and where every enemy
    // stood each tenth of a second.
    struct Fight {
        int engagers = 0;
        std::vector<glm::vec3> track;
    };
    Fight Watch(float seconds) {
        const std::vector<EnemyAI*> gang = Alive();
        std::map<EnemyAI*, bool> struck;
        // Per pair: for how long it has stood on one spot, and the longest such time.
        std::map<std::pair<size_t, size_t>, float> together, longest;
        Fight fight;
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            for (EnemyAI* e : gang) {
                struck[e] = struck[e] || e->enemyState == U::ATTACK;
                if (frame % 6 == 0) fight.track.push_back(e->transform().position());
            }
            for (size_t i = 0; i < gang.size(); ++i) {
                for (size_t j = i + 1; j < gang.size(); ++j) {
                    const glm::vec3 d = gang[i]->transform().position() - gang[j]->transform().position();
                    const float width = gang[i]->BodyRadius() + gang[j]->BodyRadius();
                    float& t = together[{i, j}];
                    t = std::hypot(d.x, d.z) < width * 2.0f / 3.0f ? t + static_cast<float>(e2e::kFrame) : 0.0f;
                    longest[{i, j}] = std::max(longest[{i, j}], t);
                }
            }
        }
        for (const auto& [pair, seconds] : longest) {
            EXPECT_LT(seconds, 1.0f) << "enemies " << pair.first << " and " << pair.second << " stood on one spot";
        }
        for (size_t i = 0; i < gang.size(); ++i) {
            if (gang[i]->enemyTactic != ENEMYTACTIC::ENGAGE) continue;
            ++fight.engagers;
            EXPECT_TRUE(struck[gang[i]]) << "engager " << i << " never struck, at depth offset "
                                         << gang[i]->transform().position().z - PlayerAt().z;
        }
        return fight;
    }
};

TEST_F(Engaged, EveryEngagedEnemyStrikesAndNoTwoStandOnOneSpot) {
    struct Case {
        const char* name;
        std::vector<float> along;  // each enemy's start along the street from the fighter
    };
    const Case cases[] = {
        {"the opening group and one more", {}},
        {"three in a row on one side", {-6.0f, -7.0f, -8.0f}},
        {"three from both sides", {-6.0f, 6.0f, -7.0f}},
        {"five in a row: three engage, two wait", {-6.0f, -7.0f, -8.0f, -9.0f, -10.0f}},
        {"five from both sides", {-6.0f, 6.0f, -7.0f, 7.0f, -8.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        levelNo = 5;  // the first level that sends three attackers at once
        Start();
        if (c.along.empty()) {
            FillStreet(3);
        } else {
            ClearStreet();
            for (float x : c.along) Spawn(PlayerAt() + glm::vec3(x, 0.0f, 0.0f));
            Step();
        }
        EXPECT_EQ(Watch(15.0f).engagers, 3);
    }
}

TEST_F(Engaged, ALevelRestartedFromThePauseCardFightsAsTheFirstRunDoes) {
    Start();
    FillStreet(4);
    const Fight first = Watch(8.0f);
    EXPECT_EQ(first.engagers, 3);

    Click(CentreOf("IngameGUI/InGamePanel/TopBar/Pause"));
    ASSERT_FALSE(Running());
    engine::Random::Seed(seed);
    Click(CentreOf("IngameGUI/PausePanel/Card/Restart"));
    // Through the loading screen to the new level's tap panel.
    for (int frame = 0; frame < 600 && !Object("IngameGUI/LevelStartPanel").activeInHierarchy(); ++frame) Step();
    ASSERT_TRUE(Object("IngameGUI/LevelStartPanel").activeInHierarchy()) << "the level did not come back";
    Step();  // its start step, which sends the opening group, as the first run had before the tap
    Play();
    FillStreet(4);
    const Fight again = Watch(8.0f);
    EXPECT_EQ(again.engagers, 3);
    // Nothing of the first run is left to steer the enemies: with the same dice they walk
    // the same ways, but for a few centimetres of drift (the clock has run on since).
    ASSERT_EQ(again.track.size(), first.track.size());
    float apart = 0.0f;
    for (size_t i = 0; i < first.track.size(); ++i) apart = std::max(apart, glm::distance(first.track[i], again.track[i]));
    EXPECT_LT(apart, 0.25f) << "the restarted level's enemies walk elsewhere";
}

TEST_F(Enemies, AnEnemyBehindAStreetCrateWalksRoundItToTheFighter) {
    Start();
    ClearStreet();
    // The street's crates at x 40.9 and 42 stand between the two.
    Player()->transform().SetPosition({44.5f, 0.0f, -1.4f});
    EnemyAI& enemy = Spawn({38.5f, 0.0f, -1.4f});
    bool struck = false;
    for (int frame = 0; frame < 12 * 60 && !struck; ++frame) {
        Step();
        struck = enemy.enemyState == U::ATTACK;
    }
    EXPECT_TRUE(struck) << "stuck at " << enemy.transform().position().x << ", " << enemy.transform().position().z;
}

}  // namespace
