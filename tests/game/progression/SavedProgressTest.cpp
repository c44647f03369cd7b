/*
 * Checks the helpers that read and write saved progress, and the game_data object that keeps the
 * current selection. Values pass through the saved functions or the game_data accessors into
 * PlayerPrefs, and the tests read them back from there. The store and the game_data instance are
 * shared state, so the fixture gives each test an empty store and a world of its own. The last two
 * tests follow how the single game_data instance is found, kept and replaced.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/progression/SavedValues.h"
#include "game/progression/game_data.h"

using engine::PlayerPrefs;

namespace {

class SavedProgress : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // Drops the store an earlier test filled. The first-read test below depends on starting
        // without any keys.
        PlayerPrefs::Use(nullptr);
    }
    engine::World world;
};

TEST_F(SavedProgress, DefaultsAreWrittenOnlyWhenAbsent) {
    saved::DefaultInt("total_coins", 10);
    // The second default differs from the first, so an overwrite would show in the value read
    // back.
    saved::DefaultInt("total_coins", 999999);
    saved::DefaultFloat("music_value", 0.5f);
    saved::DefaultFloat("music_value", 1.0f);
    saved::DefaultString("Music", "no");
    PlayerPrefs::SetString("Sound", "yes");
    saved::DefaultString("Sound", "no");
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 10);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_value"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "no");
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "yes");
}

TEST_F(SavedProgress, ComposedKeysUsePlainDecimals) {
    EXPECT_EQ(saved::CharacterUnlockedKey(1), "characters_unlocked_1");
    EXPECT_EQ(saved::WeaponUnlockedKey(12), "weapons_unlocked_12");
    EXPECT_EQ(saved::UpgradeKey(3, "health"), "weapon_3_health");
    EXPECT_EQ(saved::LevelsUnlockedKey(2), "2levels_unlocked");
}

TEST_F(SavedProgress, SumsAreHeldToTheIntRange) {
    const struct {
        // Wider than int so that a sum can pass the limit before it is held: INT_MAX - 10 plus 25
        // is 15 too many and gives INT_MAX.
        long long a, b;
        int sum;
    } cases[] = {
        {10, 25, 35}, {INT_MAX, 1, INT_MAX}, {INT_MAX - 10, 25, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN}, {-5, 3, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
        EXPECT_EQ(saved::SaturatedSum(c.a, c.b), c.sum);
        // Each a in the table fits an int, so the cast loses nothing. The same sum is then checked
        // through the stored key as well.
        PlayerPrefs::SetInt("total_coins", static_cast<int>(c.a));
        EXPECT_EQ(saved::AddInt("total_coins", c.b), c.sum);
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), c.sum);
    }
}

// A stored choice that is no fighter, weapon or unlock count of this game reads as the
// first, is saved as the first and is told once; a good one is kept as it is.
TEST_F(SavedProgress, ChoicesOutOfRangeFallBackToTheFirst) {
    enum Kind { kFighter, kWeapon, kLevels };
    const struct {
        Kind kind;
        const char* key;
        // The number of valid choices, passed to the accessor as its upper limit.
        int count;
    } choices[] = {{kFighter, "character_sel_1", 3}, {kWeapon, "weapon_sel_1", 6}, {kLevels, "1levels_unlocked", 24}};
    const struct {
        const char* name;
        int stored;      // unless text
        bool text;
        int read;        // 0: the first one, -1: the stored number
    } cases[] = {
        {"99", 99, false, 0}, {"0", 0, false, 0}, {"-1", -1, false, 0}, {"text", 0, true, 0},
        {"INT_MAX", INT_MAX, false, 0}, {"2", 2, false, -1}, {"1", 1, false, -1},
    };
    game_data* g = game_data::Instance();
    for (const auto& choice : choices) {
        // 99 and INT_MAX are beyond all three counts, and 2 is within all three, so one table
        // serves each kind.
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << choice.key << " = " << c.name);
            engine::Log::Clear();
            if (c.text) {
                PlayerPrefs::SetString(choice.key, "two");
            } else {
                PlayerPrefs::SetInt(choice.key, c.stored);
            }
            const int read = choice.kind == kFighter  ? g->get_ist_character_no(choice.count)
                             : choice.kind == kWeapon ? g->get_ist_weapon_no(choice.count)
                                                      : g->get_level_no(1, choice.count);
            // A stored 99 is expected to read as 1, be saved as 1 and log one line; a stored 2
            // stays 2 and logs nothing.
            const int expected = c.read == 0 ? 1 : c.stored;
            EXPECT_EQ(read, expected);
            // The fallback of -7 matches no expected value, so a key that is missing afterwards
            // cannot pass.
            EXPECT_EQ(PlayerPrefs::GetInt(choice.key, -7), expected);
            EXPECT_EQ(engine::Log::Lines().size(), c.read == 0 ? 1u : 0u);
        }
    }
    PlayerPrefs::SetInt("1levels_unlocked", 25);
    EXPECT_EQ(g->get_level_no(1, 24), 25) << "once the last level is cleared the count is one past it";
}

TEST_F(SavedProgress, SelectionAccessorsCreateTheirKeysOnFirstRead) {
    game_data* g = game_data::Instance();
    EXPECT_FALSE(PlayerPrefs::HasKey("character_sel_1"));
    EXPECT_EQ(g->get_ist_character_no(), 1);
    EXPECT_EQ(g->get_ist_weapon_no(), 1);
    g->set_ist_character_no(3);
    EXPECT_EQ(g->get_ist_character_no(), 3);
    // Reading a mode's count for the first time gives 1 and saves it, as the next check shows for
    // mode 1.
    for (int mode : {1, 2, 3}) EXPECT_EQ(g->get_level_no(mode), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("1levels_unlocked"), 1);
    g->set_level_no(2, 5);
    EXPECT_EQ(g->get_level_no(2), 5);
    EXPECT_EQ(g->get_level_no(1), 1);  // modes keep their own counts
    EXPECT_EQ(PlayerPrefs::GetInt(saved::UpgradeKey(1, "health")), 0);  // never woken: reads 0
}

TEST_F(SavedProgress, OneInstanceSurvivesSceneLoadsAndExtrasAreIgnored) {
    game_data* first = game_data::Instance();
    first->ModeNo = 2;
    EXPECT_EQ(first->gameObject().name, "game_data");
    auto& extra = world.CreateGameObject("extra");
    extra.AddComponent<game_data>();
    EXPECT_EQ(game_data::Instance(), first);  // cached one alive: the newcomer is ignored
    // Stands in for a scene change: the instance must be among the survivors, with its mode still
    // 2.
    world.DestroyAllExceptSurvivors();
    EXPECT_EQ(game_data::Instance(), first);
    EXPECT_EQ(game_data::Instance()->ModeNo, 2);
}

TEST_F(SavedProgress, WithoutCacheOneIsAdoptedAndSeveralAreAllReplaced) {
    // Destruction takes effect with the next step, so the world is stepped before the instance is
    // asked for again.
    world.Destroy(&game_data::Instance()->gameObject());
    world.Step(0.02);
    auto& only = world.CreateGameObject("Selection");
    // A new game_data starts at level 1, so 7 proves that the existing component was adopted. Its
    // object is also renamed.
    only.AddComponent<game_data>().level_no = 7;
    game_data* adopted = game_data::Instance();
    EXPECT_EQ(adopted->level_no, 7);
    EXPECT_EQ(only.name, "game_data");

    world.Destroy(&only);
    world.Step(0.02);
    auto& a = world.CreateGameObject("a");
    auto& b = world.CreateGameObject("b");
    a.AddComponent<game_data>().level_no = 4;
    b.AddComponent<game_data>().level_no = 4;
    // Weak handles show whether the two objects are really gone, which a plain pointer could not
    // tell.
    engine::Ref<engine::GameObject> ra(&a), rb(&b);
    game_data* fresh = game_data::Instance();
    // With two candidates neither is adopted: level 1 instead of 4 means a new instance was made.
    // The old two disappear in the next step, and the new one stays the instance.
    EXPECT_EQ(fresh->level_no, 1);
    world.Step(0.02);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(game_data::Instance(), fresh);
}

}  // namespace
