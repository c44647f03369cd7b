// Matches recorded by the real executable and played again: a recording replays to the
// same checksums and results, a replay whose input was tampered with is caught at the
// second it goes its own way, and a file that is not a replay of this version is refused
// before anything plays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/app/ReplayFile.h"
#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("alley-replay-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::pair<int, std::string> Run(const std::string& args) {
        return RunCommand(std::string(ALLEYBRAWL_EXE) + " --data-dir " + (dir_ / "data").string() + " " + args + " 2>&1");
    }
    std::string File(const char* name) const { return (dir_ / name).string(); }
    void Write(const char* name, const std::string& text) const { std::ofstream(dir_ / name) << text; }
    engine::Json ReadJson(const char* name) const { return engine::Json::parse(std::ifstream(dir_ / name)); }
    void WriteJson(const char* name, const engine::Json& j) const { Write(name, j.dump()); }

    static std::string Lines(const std::string& out, const char* prefix) {
        std::string lines;
        for (size_t at = 0; (at = out.find(prefix, at)) != std::string::npos; at = out.find('\n', at)) {
            lines += out.substr(at, out.find('\n', at) - at) + "\n";
        }
        return lines;
    }

    fs::path dir_;
};

// The Return key starts the level; the left arrow is held from 3.2 s to 3.6 s.
constexpr const char* kWalk = R"([{"t": 0.5, "key": "Return", "down": true}, {"t": 0.6, "key": "Return", "down": false},
    {"t": 3.2, "key": "Left", "down": true}, {"t": 3.6, "key": "Left", "down": false}])";
constexpr const char* kLevel = "--headless --scene 1 --mode 1 --level 1 --seed 5 --fixed-dt 0.0166667";

TEST_F(Replay, ABotMatchRecordedToItsResultReplaysToTheSameChecksumsAndResult) {
    const auto [recorded, out] = Run(std::string(kLevel) + " --autoplay --record " + File("bot.json"));
    ASSERT_EQ(recorded, 0) << out;
    const std::string result = Lines(out, "RESULT: ");
    ASSERT_NE(result, "") << out;

    const engine::Json file = ReadJson("bot.json");
    EXPECT_EQ(file["version"], ReplayFile::kVersion);
    EXPECT_EQ(file["results"][0].get<std::string>() + "\n", result);
    bool hubCalls = false, taps = false;
    for (const engine::Json& in : file["input"]) {
        hubCalls |= in.contains("hub");
        taps |= in.contains("touch");
    }
    EXPECT_TRUE(hubCalls) << "the bot's calls on the input hub are recorded";
    EXPECT_TRUE(taps) << "the bot's taps are recorded as the fingers they are";
    ASSERT_GT(file["checksums"].size(), 5u);

    // Replayed by the same executable, with a data directory that holds other progress: the
    // recording brings its own saved values and leaves the player's alone.
    const auto [replayed, again] = Run("--headless --replay " + File("bot.json"));
    EXPECT_EQ(replayed, 0) << again;
    EXPECT_EQ(Lines(again, "RESULT: "), result);
    EXPECT_NE(again.find("played as recorded"), std::string::npos) << again;
}

TEST_F(Replay, AReplayWithOneInputRemovedIsCaughtAtTheSecondItDiverges) {
    Write("walk.json", kWalk);
    const auto [recorded, out] = Run(std::string(kLevel) + " --input " + File("walk.json") + " --quit-after 6 --record " +
                                     File("walk-replay.json"));
    ASSERT_EQ(recorded, 0) << out;
    const auto [same, replayOut] = Run("--headless --replay " + File("walk-replay.json"));
    ASSERT_EQ(same, 0) << replayOut;

    // The press of the left arrow (at 3.2 s, frame 192) is taken out: the fighter stands
    // where the recording has it walk, and the check at 4 s is the first to see it.
    engine::Json file = ReadJson("walk-replay.json");
    engine::Json& input = file["input"];
    size_t removed = 0;
    for (size_t i = 0; i < input.size(); ++i) {
        if (input[i].value("key", "") == "Left" && input[i]["down"] == true) {
            input.erase(i);
            ++removed;
            break;
        }
    }
    ASSERT_EQ(removed, 1u);
    WriteJson("tampered.json", file);
    const auto [status, diverged] = Run("--headless --replay " + File("tampered.json"));
    EXPECT_NE(status, 0);
    EXPECT_NE(diverged.find("REPLAY: diverged at second 4"), std::string::npos) << diverged;
}

TEST_F(Replay, AFileThatIsNoReplayOfThisVersionIsRefusedInOneLineBeforePlay) {
    Write("walk.json", kWalk);
    ASSERT_EQ(Run(std::string(kLevel) + " --input " + File("walk.json") + " --quit-after 2 --record " + File("good.json")).first, 0);
    const engine::Json good = ReadJson("good.json");
    engine::Json other = good;
    other["version"] = ReplayFile::kVersion + 1;
    engine::Json badKey = good;
    badKey["input"][0]["key"] = "NoSuchKey";
    engine::Json late = good;
    late["input"][0]["f"] = good["frames"];
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"another version", other.dump(), "made by another version of the game"},
        {"cut short", good.dump().substr(0, good.dump().size() / 2), "error: cannot replay"},
        {"not a replay", R"({"scene": "1"})", "not a replay of this game"},
        {"an unknown key", badKey.dump(), "input 0: \"key\" names no key"},
        {"an input after the last frame", late.dump(), "input 0: frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("bad.json", c.text);
        const auto [status, out] = Run("--headless --replay " + File("bad.json"));
        EXPECT_EQ(status, 2);
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line, and nothing played:\n" << out;
    }
}

}  // namespace
