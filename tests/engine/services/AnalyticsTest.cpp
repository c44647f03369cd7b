#include "engine/services/Analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::Clear();
        dir = fs::temp_directory_path() / ("alley-analytics-" + std::to_string(getpid()));
        fs::create_directories(dir);
        Analytics::Init(dir);
    }
    void TearDown() override {
        Analytics::Init({});
        fs::remove_all(dir);
    }

    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / Analytics::kFileName);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    fs::path dir;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsData) {
    EXPECT_TRUE(Analytics::CustomEvent("acct_Level_Start", {{"level_number", 3}}));
    EXPECT_TRUE(Analytics::CustomEvent("acct_Level_Complete", {{"level_number", 4}, {"mode", "story"}, {"fast", true}}));
    EXPECT_TRUE(Analytics::CustomEvent("no_data"));

    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "acct_Level_Start");
    EXPECT_EQ(lines[0]["data"], nlohmann::json({{"level_number", 3}}));
    EXPECT_EQ(lines[1]["data"], nlohmann::json({{"level_number", 4}, {"mode", "story"}, {"fast", true}}));
    EXPECT_EQ(lines[2]["data"], nlohmann::json::object());
    for (const nlohmann::json& line : lines) EXPECT_EQ(line["time"].get<std::string>().size(), 20u) << line;
}

TEST_F(AnalyticsTest, AwkwardTextStaysOnOneValidLine) {
    EXPECT_TRUE(Analytics::CustomEvent("quote\" and\nnewline", {{"bytes", std::string("bad \xC3\x28 utf8")}}));
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "quote\" and\nnewline");
    EXPECT_TRUE(lines[0]["data"]["bytes"].is_string());
}

TEST_F(AnalyticsTest, WriteFailureLogsOneLine) {
    Analytics::Init(dir / "no-such-dir");
    EXPECT_FALSE(Analytics::CustomEvent("lost"));
    Analytics::Init({});
    EXPECT_FALSE(Analytics::CustomEvent("lost"));
    ASSERT_EQ(Log::Lines().size(), 2u);
    EXPECT_EQ(Log::Lines()[0].rfind("ANALYTICS: cannot write", 0), 0u) << Log::Lines()[0];
    EXPECT_EQ(Log::Lines()[1].rfind("ANALYTICS: no data directory", 0), 0u) << Log::Lines()[1];
}

}  // namespace
}  // namespace engine
