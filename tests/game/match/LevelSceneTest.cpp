// The level scene "1" as shipped: every street-fight level number builds the selected
// fighter on the start marker, the street, the wave system with its opening group and
// the HUD, and runs its first frame without a set-up fault (after the intro cutscene, on
// the level that opens with one).
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MannequinRenderer.h"
#include "engine/render/MannequinLook.h"
#include "engine/time/Time.h"
#include "game/app/EngineSystems.h"
#include "game/app/Registration.h"
#include "game/opponents/EnemyWave_System.h"
#include "engine/ui/Text.h"
#include "game/progression/game_data.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

struct LevelCase {
    int level;
    int fighter;  // saved "character_sel_1"
    const char* look;
    bool intro = false;  // opens with the intro cutscene instead of the tap panel
};

// Keeps CTest's test names readable.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level << ", fighter " << c.fighter; }

class LevelScene : public ::testing::TestWithParam<LevelCase> {
protected:
    void SetUp() override { PrepareShippedSceneWorld(world); }
    void TearDown() override { ClearEnemyRegistry(); }

    engine::World world;
};

TEST_P(LevelScene, BuildsTheMatchAndRunsItsFirstFrame) {
    const LevelCase c = GetParam();
    engine::PlayerPrefs::SetInt("character_sel_1", c.fighter);
    game_data::Instance()->ModeNo = 1;
    game_data::Instance()->level_no = c.level;

    world.scenes().LoadSceneNow("1");
    world.Step(1.0 / 60.0);
    for (int frame = 0; c.intro && frame < 15 * 60 && !engine::GameObject::FindWithTag("Player"); ++frame) {
        world.Step(1.0 / 60.0);
    }

    for (const std::string& line : engine::Log::Lines()) ADD_FAILURE() << line;
    if (c.intro) {
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "play begins as the intro ends";
    } else {
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the level waits for the tap";
    }
    // The level's title is on the start panel, which the intro path never shows.
    if (!c.intro) {
        const engine::GameObject* title = engine::GameObject::Find("Level");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<engine::Text>()->text, "LEVEL " + std::to_string(c.level));
    }

    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    const auto* body = player->GetComponentInChildren<engine::MannequinRenderer>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->look, nullptr);
    EXPECT_EQ(body->look->key, c.look);
    EXPECT_GT(engine::GameObject::FindGameObjectsWithTag("areaRestrict").size(), 1u) << "the street was not built";
    // The street's start marker, not where the start-up object stands.
    engine::GameObject* marker = nullptr;
    for (const auto& go : world.objects()) {
        if (go->name == "player_start_pos") marker = go.get();
    }
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(player->transform().position().x, marker->transform().position().x);

    engine::GameObject* waves = engine::GameObject::FindWithTag("wavesystem");
    ASSERT_NE(waves, nullptr);
    const auto* system = waves->GetComponent<EnemyWave_System>();
    ASSERT_NE(system, nullptr);
    if (c.level < 13) {
        EXPECT_EQ(system->current_LevelNumber, c.level);
    } else {
        EXPECT_GE(system->current_LevelNumber, 5);
        EXPECT_LE(system->current_LevelNumber, 11);
    }
    EXPECT_GT(system->totalEnemiesInThis_Wave, 0);

    const auto enemies = engine::GameObject::FindGameObjectsWithTag("Enemy");
    EXPECT_FALSE(enemies.empty()) << "no opening group";
    // The opening group stands on the road, inside the street's end walls.
    for (engine::GameObject* enemy : enemies) {
        const glm::vec3 p = enemy->transform().position();
        EXPECT_NEAR(p.y, 0.0f, 0.3f) << enemy->name;
        for (engine::GameObject* wall : engine::GameObject::FindGameObjectsWithTag("areaRestrict")) {
            const float w = wall->transform().position().x;
            EXPECT_EQ(p.x < w, player->transform().position().x < w) << enemy->name << " is beyond " << wall->name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelScene,
                         ::testing::Values(LevelCase{1, 1, "looks/player_1"}, LevelCase{2, 2, "looks/player_2"},
                                           LevelCase{3, 3, "looks/player_3"}, LevelCase{4, 1, "looks/player_1"},
                                           LevelCase{5, 2, "looks/player_2", true}, LevelCase{6, 3, "looks/player_3"},
                                           LevelCase{7, 1, "looks/player_1"}, LevelCase{8, 2, "looks/player_2"},
                                           LevelCase{9, 3, "looks/player_3"}, LevelCase{10, 1, "looks/player_1"},
                                           LevelCase{11, 2, "looks/player_2"}, LevelCase{12, 3, "looks/player_3"},
                                           LevelCase{13, 1, "looks/player_1"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
