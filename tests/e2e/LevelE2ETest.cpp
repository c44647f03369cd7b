// Whole levels played headless by the real executable with the autoplay bot, each in a
// fresh data directory whose saved progress is read back afterwards.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/support/GameProcess.h"

extern char** environ;

namespace {

constexpr int kStartCoins = 100;
const char* const kLevel1 = "--headless --autoplay --scene 1 --mode 1 --level 1";

class LevelRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("alley-e2e-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        FreshDataDir();
    }
    void TearDown() override {
        engine::PlayerPrefs::Use(nullptr);
        std::filesystem::remove_all(dir_);
    }

    void FreshDataDir() {
        engine::PlayerPrefs::Use(nullptr);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // A player who already has coins, so a credit shows as a sum and not as a default.
        OpenPrefs();
        engine::PlayerPrefs::SetInt("total_coins", kStartCoins);
        engine::PlayerPrefs::Use(nullptr);
    }

    void OpenPrefs() { engine::PlayerPrefs::Use(std::make_unique<engine::SqlitePrefStore>((dir_ / "prefs.sqlite").string())); }

    // Runs the game to its end; the exit status and everything it printed.
    std::pair<int, std::string> Run(const std::string& args) {
        return RunCommand(std::string(ALLEYBRAWL_EXE) + " --data-dir " + dir_.string() + " " + args + " 2>&1");
    }

    // The line of output that starts with "RESULT:", or "" when there is none.
    static std::string ResultLine(const std::string& out) {
        const size_t at = out.find("RESULT:");
        return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    }

    std::filesystem::path dir_;
};

TEST_F(LevelRun, TheBotWinsLevelOneAndTheFirstClearIsCreditedAndUnlocksLevelTwo) {
    for (const char* seed : {"1", "2"}) {
        FreshDataDir();
        const auto [status, out] = Run(std::string(kLevel1) + " --seed " + seed);
        EXPECT_EQ(status, 0) << out;
        const std::string line = ResultLine(out);
        EXPECT_EQ(line.rfind("RESULT: won, time ", 0), 0u) << "seed " << seed << "\n" << out;
        EXPECT_NE(line.find(", coins 25"), std::string::npos) << line;

        OpenPrefs();
        EXPECT_EQ(engine::PlayerPrefs::GetInt("total_coins"), kStartCoins + 25) << "seed " << seed;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("rank_value"), 4) << "seed " << seed;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("1levels_unlocked"), 2) << "seed " << seed;
    }
}

// The car park keeps its own unlock count; the street's is left as it was.
TEST_F(LevelRun, TheBotWinsTheFirstCarParkLevelAndUnlocksTheCarParksSecond) {
    const auto [status, out] = Run("--headless --autoplay --scene 1 --mode 2 --level 1 --seed 1 --fixed-dt 0.0166667");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(ResultLine(out).rfind("RESULT: won, time ", 0), 0u) << out;

    OpenPrefs();
    EXPECT_GT(engine::PlayerPrefs::GetInt("total_coins"), kStartCoins);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("2levels_unlocked"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("1levels_unlocked", 1), 1);
}

// The ring keeps its own unlock count too.
TEST_F(LevelRun, TheBotWinsTheFirstBoutAndUnlocksTheRingsSecond) {
    const auto [status, out] = Run("--headless --autoplay --scene 1 --mode 3 --level 1 --seed 1 --fixed-dt 0.0166667");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(ResultLine(out).rfind("RESULT: won, time ", 0), 0u) << out;

    OpenPrefs();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("3levels_unlocked"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("1levels_unlocked", 1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("2levels_unlocked", 1), 1);
}

// Level 3 is fought with the sword: the bot has to swing it, not punch.
TEST_F(LevelRun, TheBotWinsTheFirstSwordLevelWithTheSword) {
    const auto [status, out] = Run("--headless --autoplay --scene 1 --mode 1 --level 3 --seed 1 --fixed-dt 0.0166667");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(ResultLine(out).rfind("RESULT: won", 0), 0u) << out;
}

TEST_F(LevelRun, AFighterWhoOnlyStandsThereLosesAndIsCreditedNothing) {
    const auto [status, out] = Run(std::string(kLevel1) + " --autoplay-idle");
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(ResultLine(out).rfind("RESULT: lost, ", 0), 0u) << out;

    OpenPrefs();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("total_coins"), kStartCoins);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rank_value"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("1levels_unlocked", 1), 1);
}

TEST_F(LevelRun, AWinIsSavedBeforeTheResultShowsSoKillingTheGameThenKeepsIt) {
    const std::string exe = ALLEYBRAWL_EXE;
    std::vector<std::string> args{exe, "--data-dir", dir_.string(), "--headless", "--autoplay", "--scene", "1",
                                  "--mode", "1", "--level", "1"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);

    // Killed the moment the line is read: no frame after it may be needed for the save.
    FILE* out = fdopen(fds[0], "r");
    std::string line;
    std::array<char, 512> buf;
    while (fgets(buf.data(), buf.size(), out)) {
        if (std::string(buf.data()).rfind("RESULT:", 0) == 0) {
            line = buf.data();
            ::kill(pid, SIGKILL);
            break;
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    fclose(out);
    ASSERT_EQ(line.rfind("RESULT: won", 0), 0u) << line;
    EXPECT_TRUE(WIFSIGNALED(status)) << "killed before it could exit on its own";

    OpenPrefs();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("total_coins"), kStartCoins + 25);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("1levels_unlocked"), 2);
}

}  // namespace
