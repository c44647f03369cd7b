// The balance command run by the real executable on a tiny range: its table files, and
// its plots where gnuplot is installed; and how a match's RESULT line is read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/app/BalanceReport.h"
#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than an error, so a missing output
// shows up as a failed comparison in the test that asked for it.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two modes, one level and two seeds make 2 x 1 x 2 = 4 matches, so the CSV must hold its header
// and exactly four rows.
TEST(BalanceRun, ATinyRangeWritesOneCsvRowAMatchTheTableAndThePlots) {
    const fs::path out = fs::temp_directory_path() / ("alley-balance-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const auto [status, printed] =
        RunCommand(std::string(ALLEYBRAWL_EXE) + " balance --modes 2-3 --levels 1 --seeds 2 --jobs 4 --out " + out.string() + " 2>&1");
    ASSERT_EQ(status, 0) << printed;

    std::istringstream csv(Slurp(out / "balance.csv"));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "mode,level,seed,result,time,kills,health,coins");
    // The rows are expected sorted by mode, then seed, even though the run is given four jobs.
    // Just the start of each row is compared, because how a match ends is not what this test pins
    // down.
    const char* const rows[] = {"2,1,1,", "2,1,2,", "3,1,1,", "3,1,2,"};
    for (const char* row : rows) {
        ASSERT_TRUE(std::getline(csv, line)) << "missing " << row;
        EXPECT_EQ(line.rfind(row, 0), 0u) << line;
    }
    EXPECT_FALSE(std::getline(csv, line)) << "one row a match: " << line;

    const std::string md = Slurp(out / "balance.md");
    EXPECT_NE(md.find("| mode | level | matches | won | lost | not playable yet | other | win rate | median clear time |"),
              std::string::npos) << md;
    // Mode 3 on level 1 counts 2 matches, one for each seed.
    EXPECT_NE(md.find("| 3 | 1 | 2 |"), std::string::npos) << md;
    EXPECT_EQ(fs::exists(out / "matches"), false) << "the matches' own directories are cleaned up";

    // The plots are checked last, so a machine without gnuplot still has its CSV and table tested.
    // GTEST_SKIP returns from the test, which is why the directory is removed before it.
    const bool plotted = printed.find("BALANCE: plots") != std::string::npos;
    if (!plotted) {
        fs::remove_all(out);
        GTEST_SKIP() << "no plots drawn (gnuplot missing? scripts/install-deps installs gnuplot-nox): " << printed;
    }
    for (const char* png : {"winrate.png", "cleartime.png"}) {
        const std::string bytes = Slurp(out / png);
        // These eight bytes are the signature that opens a PNG file; what the plot shows is not
        // examined.
        EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << png;
    }
    fs::remove_all(out);
}

TEST(BalanceRun, AMatchIsReadFromItsResultLine) {
    struct Case {
        const char* output;
        const char* result;
        int seconds, kills, health, coins;
    };
    // Health comes before coins here, while the printed line has coins first: "time 01:23, kills
    // 9, coins 25, health 31" becomes 83, 9, 31, 25, with 1 x 60 + 23 = 83 seconds. An unknown
    // outcome such as "drawn" counts as "no result", and its time of 00:01 is dropped too, leaving
    // 0.
    const Case cases[] = {
        {"APP: x\nRESULT: won, time 01:23, kills 9, coins 25, level 1, health 31\n", "won", 83, 9, 31, 25},
        {"RESULT: lost, time 00:40, kills 2, coins 0, level 4, health 0\n", "lost", 40, 2, 0, 0},
        {"RESULT: not playable yet, mode 3\n", "not playable yet", 0, 0, 0, 0},
        {"error: 0 of 1 levels showed a result within 1260 s\n", "no result", 0, 0, 0, 0},
        {"RESULT: drawn, time 00:01\n", "no result", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        BalanceMatch m;
        ReadResultLine(c.output, m);
        EXPECT_EQ(m.result, c.result);
        EXPECT_EQ(m.seconds, c.seconds);
        EXPECT_EQ(m.kills, c.kills);
        EXPECT_EQ(m.health, c.health);
        EXPECT_EQ(m.coins, c.coins);
    }
}

}  // namespace
