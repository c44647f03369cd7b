// The level events the real executable records in a fresh data directory when the bot
// plays from boot: each level's first start and first clear once, a replay nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"

namespace {

const char* const kBot = "--headless --autoplay --mode 1 --fixed-dt 0.0166667";

class LevelEvents : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("alley-analytics-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::pair<int, std::string> Run(const std::string& args) const {
        return RunCommand(std::string(ALLEYBRAWL_EXE) + " " + args + " --data-dir " + dir_.string() + " 2>&1");
    }

    // "<event> <level_number>" for every line of the analytics file, in order.
    std::vector<std::string> Events(std::string& account) const {
        std::vector<std::string> events;
        std::ifstream in(dir_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (!event.is_object() || !event["event"].is_string() || !event["data"]["level_number"].is_number_integer()) {
                ADD_FAILURE() << "not an event line: " << line;
                continue;
            }
            std::string name = event["event"].get<std::string>();
            const size_t underscore = name.find('_');
            if (underscore == std::string::npos) {
                ADD_FAILURE() << "no account prefix: " << name;
                continue;
            }
            account = name.substr(0, underscore);
            events.push_back(name.substr(underscore) + " " + std::to_string(event["data"]["level_number"].get<int>()));
        }
        return events;
    }

    // "won 1", "lost 2", ... for every RESULT line.
    static std::vector<std::string> Results(const std::string& out) {
        std::istringstream in(out);
        std::vector<std::string> results;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("RESULT: ", 0) != 0) continue;
            const size_t comma = line.find(',');
            const size_t level = line.rfind("level ");
            const std::string number = level == std::string::npos ? "?" : line.substr(level + 6, line.find(',', level) - level - 6);
            results.push_back(line.substr(8, comma - 8) + " " + number);
        }
        return results;
    }

    std::filesystem::path dir_;
};

TEST_F(LevelEvents, TwoLevelsFromBootReportEachStartAndFirstClearOnceAndAReplayNothing) {
    // Three matches: after a loss the bot restarts the level, which must not be reported as
    // a new start; each level's first clear is reported once.
    const auto [status, out] = Run(std::string(kBot) + " --levels 3 --seed 3");
    ASSERT_EQ(status, 0) << out;
    const std::vector<std::string> results = Results(out);
    ASSERT_EQ(results.size(), 3u) << out;
    ASSERT_EQ(results[0], "won 1") << out;
    std::vector<std::string> expected;
    std::set<std::string> started, cleared;
    for (const std::string& r : results) {
        const std::string level = r.substr(r.find(' ') + 1);
        if (started.insert(level).second) expected.push_back("_Level_Start " + level);
        if (r.rfind("won", 0) == 0 && cleared.insert(level).second) expected.push_back("_Level_Complete " + level);
    }
    std::string account;
    EXPECT_EQ(Events(account), expected) << out;
    EXPECT_FALSE(account.empty());

    // Level 1 again: started and cleared before, so nothing new is reported.
    const auto [again, replay] = Run(std::string(kBot) + " --level 1 --levels 1");
    ASSERT_EQ(again, 0) << replay;
    EXPECT_EQ(Events(account), expected);
}

}  // namespace
