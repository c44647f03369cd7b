// The two level reports, read back from the analytics file: a level's first start once
// and in order, a first clear with its level, and nothing without the promotion object.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/Analytics.h"
#include "engine/services/Reachability.h"
#include "game/progression/game_data.h"
#include "game/promotion/Get_Data_From_Server.h"
#include "game/promotion/level_Start_analytics.h"
#include "game/promotion/level_complete_analytics.h"
#include "tests/support/ShippedSceneSetup.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {
namespace fs = std::filesystem;

class LevelAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        // Offline: the promotion object downloads nothing, but still names its account.
        engine::Reachability::SetOverride(false);
        dir = fs::temp_directory_path() / ("alley-level-analytics-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Analytics::Init(dir);
    }
    void TearDown() override {
        engine::Analytics::Init({});
        engine::Reachability::SetOverride(std::nullopt);
        game_data::Instance()->level_no = 1;
        fs::remove_all(dir);
    }

    // The persistent advert object; events carry its account's name.
    void Promotion() {
        account = world.CreateGameObject("AdsObject").AddComponent<Get_Data_From_Server>().account_name_is;
        ASSERT_FALSE(account.empty());
    }
    // A level scene's report object starting with the given level selected.
    void StartLevel(int level) {
        game_data::Instance()->level_no = level;
        world.CreateGameObject("GameStarter").AddComponent<level_Start_analytics>();
        world.Step(1.0 / 60.0);
    }
    // "<event> <level_number>" per line of the file.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        std::ifstream in(dir / engine::Analytics::kFileName);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json e = nlohmann::json::parse(line);
            events.push_back(e["event"].get<std::string>() + " " + std::to_string(e["data"]["level_number"].get<int>()));
        }
        return events;
    }

    engine::World world;
    fs::path dir;
    std::string account;
};

TEST_F(LevelAnalytics, ALevelsFirstStartIsReportedOnceAndOnlyInOrder) {
    struct Case {
        int count;  // saved "level_start_count" before the start
        int level;  // selected level
        bool reported;
        int countAfter;
        int levelAfter;
    };
    const Case cases[] = {
        {1, 1, true, 2, 1},    // the very first start
        {3, 3, true, 4, 3},
        {3, 5, false, 3, 5},   // levels 3 and 4 not reported yet
        {4, 2, false, 4, 2},   // a replay of a level reported before
        {1, 0, true, 2, 1},    // a level number below 1 is taken as the next one
        {1, -4, false, 1, -3},
        {0, 1, false, 0, 1},   // a broken count reports nothing
    };
    Promotion();
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", level " + std::to_string(c.level));
        fs::remove(dir / engine::Analytics::kFileName);
        PlayerPrefs::SetInt("level_start_count", c.count);
        StartLevel(c.level);
        EXPECT_EQ(Events(), c.reported ? std::vector<std::string>{account + "_Level_Start " + std::to_string(c.levelAfter)}
                                       : std::vector<std::string>{});
        EXPECT_EQ(PlayerPrefs::GetInt("level_start_count"), c.countAfter);
        EXPECT_EQ(game_data::Instance()->level_no, c.levelAfter);
    }
}

TEST_F(LevelAnalytics, AFirstClearIsReportedWithItsLevel) {
    Promotion();
    auto& report = world.CreateGameObject("LevelSuccessPanel").AddComponent<level_complete_analytics>();
    report.push_level_complete_data(7);
    report.push_level_complete_data(8);
    EXPECT_EQ(Events(), (std::vector<std::string>{account + "_Level_Complete 7", account + "_Level_Complete 8"}));
}

TEST_F(LevelAnalytics, WithoutThePromotionObjectNothingIsReportedAndTheCountWaits) {
    PlayerPrefs::SetInt("level_start_count", 1);
    StartLevel(1);
    world.CreateGameObject("LevelSuccessPanel").AddComponent<level_complete_analytics>().push_level_complete_data(1);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("level_start_count"), 1);

    Promotion();
    StartLevel(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{account + "_Level_Start 1"}));
}

}  // namespace
