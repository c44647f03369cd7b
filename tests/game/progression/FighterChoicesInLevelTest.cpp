// What the menu's choices do in the shipped level scene "1": the health upgrade step
// multiplies the fighter's maximum health, and the chosen weapon is in the fighter's hand.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MannequinRenderer.h"
#include "engine/time/Time.h"
#include "game/combat/HealthSystem.h"
#include "game/progression/game_data.h"
#include "tests/support/ShippedSceneSetup.h"

using engine::MannequinWeapon;
using engine::PlayerPrefs;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Each case plays in a world of its own, as a fresh start of the level would.
class FighterChoicesInLevel : public ::testing::Test {
protected:
    // Clears the enemy registry after each test, so that no entries from this level are seen by
    // the next one.
    void TearDown() override { ClearEnemyRegistry(); }

    // The caller must have prepared the world and saved its other choices already, because the
    // player is built from them during the load and the first frame.
    engine::GameObject& LoadLevel(engine::World& world, int fighter) {
        PlayerPrefs::SetInt("character_sel_1", fighter);
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = 1;
        world.scenes().LoadSceneNow("1");
        world.Step(kFrame);
        engine::GameObject* player = engine::GameObject::FindWithTag("Player");
        // Throws because a fatal gtest assertion cannot be used in a function that returns a
        // value.
        if (!player) throw std::runtime_error("the level built no player");
        return *player;
    }
};

TEST_F(FighterChoicesInLevel, TheHealthUpgradeStepMultipliesTheFightersMaximumHealth) {
    struct Case {
        int fighter;
        int step;  // 0: the bar never woke, so the key is absent
        int maxHp;
    };
    // The base is 30 and the step multiplies it: step 2 gives 60 and step 3 gives 90, while step 1
    // and an absent key both leave 30. The next fighter in the cycle 1, 2, 3, 1 is given step 5,
    // so reading the wrong key would show as 150.
    for (const Case c : {Case{1, 0, 30}, Case{1, 2, 60}, Case{2, 3, 90}, Case{3, 1, 30}}) {
        SCOPED_TRACE("fighter " + std::to_string(c.fighter) + ", step " + std::to_string(c.step));
        // A new world for each case, because maximum health is settled when the level builds the
        // fighter.
        engine::World world;
        PrepareShippedSceneWorld(world);
        if (c.step > 0) PlayerPrefs::SetInt("weapon_" + std::to_string(c.fighter) + "_health", c.step);
        // Another fighter's step must not count.
        PlayerPrefs::SetInt("weapon_" + std::to_string(c.fighter % 3 + 1) + "_health", 5);
        const auto* health = LoadLevel(world, c.fighter).GetComponent<HealthSystem>();
        ASSERT_NE(health, nullptr);
        EXPECT_EQ(health->MaxHp, c.maxHp);
        // The fighter must also start with full health, not with the unmultiplied amount.
        EXPECT_EQ(health->CurrentHp, c.maxHp);
    }
}

TEST_F(FighterChoicesInLevel, TheChosenWeaponIsInTheFightersHandOncePlayBegins) {
    struct Case {
        int weapon;
        MannequinWeapon inHand;
    };
    // Choices 1 to 6 are known, with 1 meaning empty hands. Choice 9 stands for a saved value
    // outside the range and must end with empty hands as well.
    for (const Case c : {Case{1, MannequinWeapon::None}, Case{2, MannequinWeapon::Rock}, Case{3, MannequinWeapon::Knife},
                         Case{4, MannequinWeapon::Bat}, Case{5, MannequinWeapon::Sword}, Case{6, MannequinWeapon::Gun},
                         Case{9, MannequinWeapon::None}}) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon));
        engine::World world;
        PrepareShippedSceneWorld(world);
        PlayerPrefs::SetInt("weapon_sel_1", c.weapon);
        engine::GameObject& player = LoadLevel(world, 2);
        const auto* body = player.GetComponentInChildren<engine::MannequinRenderer>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->weapon, MannequinWeapon::None) << "nothing in hand before the fighter's clips show it";
        // Game time has to run for the clips to play. The 20 frames that follow are a third of a
        // second, enough for the weapon to appear.
        engine::Time::SetTimeScale(1.0f);
        for (int i = 0; i < 20; ++i) world.Step(kFrame);
        EXPECT_EQ(body->weapon, c.inHand);
        const bool known = c.weapon <= 6;
        bool logged = false;
        // An unknown choice must leave a log line naming weapon_equip, and a known one must not.
        // The unknown case comes last, so its line cannot be picked up while a known one is
        // checked.
        for (const std::string& line : engine::Log::Lines()) logged |= line.find("weapon_equip") != std::string::npos;
        EXPECT_EQ(logged, !known);
    }
}

TEST_F(FighterChoicesInLevel, AtAWavesEndTheFighterShoutsOneOfItsVoiceNotes) {
    engine::World world;
    PrepareShippedSceneWorld(world);
    engine::GameObject& player = LoadLevel(world, 1);
    // The message goes to the object carrying the renderer, not to the player's root, and the
    // voice source is looked up from there.
    engine::GameObject& model = player.GetComponentInChildren<engine::MannequinRenderer>()->gameObject();
    const auto* voice = model.GetComponentInChildren<engine::AudioSource>();
    ASSERT_NE(voice, nullptr);
    // Silence beforehand shows that the sound heard afterwards was started by the message.
    EXPECT_FALSE(voice->isPlaying());
    model.SendMessage("Player_Voice_WaveEnd");
    EXPECT_TRUE(voice->isPlaying());
}

}  // namespace
