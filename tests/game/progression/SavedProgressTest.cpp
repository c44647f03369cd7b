#include <gtest/gtest.h>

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
        PlayerPrefs::Use(nullptr);
    }
    engine::World world;
};

TEST_F(SavedProgress, DefaultsAreWrittenOnlyWhenAbsent) {
    saved::DefaultInt("total_coins", 10);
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

TEST_F(SavedProgress, SelectionAccessorsCreateTheirKeysOnFirstRead) {
    game_data* g = game_data::Instance();
    EXPECT_FALSE(PlayerPrefs::HasKey("character_sel_1"));
    EXPECT_EQ(g->get_ist_character_no(), 1);
    EXPECT_EQ(g->get_ist_weapon_no(), 1);
    g->set_ist_character_no(3);
    EXPECT_EQ(g->get_ist_character_no(), 3);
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
    world.DestroyAllExceptSurvivors();
    EXPECT_EQ(game_data::Instance(), first);
    EXPECT_EQ(game_data::Instance()->ModeNo, 2);
}

TEST_F(SavedProgress, WithoutCacheOneIsAdoptedAndSeveralAreAllReplaced) {
    world.Destroy(&game_data::Instance()->gameObject());
    world.Step(0.02);
    auto& only = world.CreateGameObject("Selection");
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
    engine::Ref<engine::GameObject> ra(&a), rb(&b);
    game_data* fresh = game_data::Instance();
    EXPECT_EQ(fresh->level_no, 1);
    world.Step(0.02);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(game_data::Instance(), fresh);
}

}  // namespace
