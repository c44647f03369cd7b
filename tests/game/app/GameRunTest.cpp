/*
 * Runs the built game from the command line and judges it by its exit status, its printed lines
 * and the pictures it writes. The runs cover screenshots, starting without a display, fixed time
 * steps and refused options. Each goes through one helper that gives the game a data directory of
 * its own and deletes it afterwards, so no run sees the progress of another. The last test is
 * different: it steps a world inside the test process with a manual clock, to check how a
 * screenshot waits for its moment.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/TextureData.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "game/app/ScreenshotRun.h"
#include "tests/support/GameProcess.h"

namespace {

// Runs the real executable as a player would, with its standard error folded into the
// output; env is put in front of the command ("NAME=value ...").
std::pair<int, std::string> RunGame(const std::string& args, const std::string& env = "") {
    const std::string data = (std::filesystem::temp_directory_path() / ("alley-run-" + std::to_string(::getpid()))).string();
    // The environment text stands in front of the executable, so the shell applies it to this one
    // command and the test process keeps its own variables.
    const std::string cmd = env + " " + std::string(ALLEYBRAWL_EXE) + " --data-dir " + data + " " + args + " 2>&1";
    auto result = RunCommand(cmd);
    std::filesystem::remove_all(data);
    return result;
}

// Reads the whole file as binary and decodes it with the engine's own decoder, so a picture that
// is missing or damaged is left to the size checks that follow.
engine::TextureData ReadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    return engine::TextureData::Decode(bytes.data(), bytes.size());
}

TEST(GameRun, ScreenshotModeWritesAPictureOfTheSceneAtItsSizeAndExits) {
    struct Case {
        const char* size;  // extra arguments
        int width, height;
    };
    for (const Case& c : {Case{"", 1280, 720}, Case{" --screenshot-size 800 600", 800, 600}}) {
        // The same name serves both sizes, so the file is removed before each run; otherwise a run
        // that wrote nothing could be judged by an older picture.
        const auto path = std::filesystem::temp_directory_path() / ("alley-shot-" + std::to_string(::getpid()) + ".png");
        std::filesystem::remove(path);
        const auto [status, out] =
            RunGame("--headless --scene showroom --screenshot " + path.string() + " --at 0.5" + c.size);
        ASSERT_EQ(status, 0) << out;
        const engine::TextureData picture = ReadPng(path);
        std::filesystem::remove(path);
        ASSERT_EQ(picture.width, c.width);
        ASSERT_EQ(picture.height, c.height);
        std::set<uint32_t> colours;
        // Every eighth pixel in both directions is enough to tell: 1280 x 720 gives 160 x 90 =
        // 14400 samples, and 800 x 600 gives 100 x 75 = 7500.
        for (int y = 0; y < picture.height; y += 8) {
            for (int x = 0; x < picture.width; x += 8) {
                const glm::vec4 p = picture.GetPixel(x, y) * 255.0f;
                // Red, green and blue are packed into one 24-bit number so that the set counts
                // distinct colours; alpha is left out.
                colours.insert(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | static_cast<uint32_t>(p.b));
            }
        }
        EXPECT_GT(colours.size(), 150u) << c.width << "x" << c.height << ": a drawn street, not a cleared screen";
    }
}

TEST(GameRun, AScreenshotThatCannotBeWrittenIsAnError) {
    const auto [status, out] = RunGame("--scene showroom --screenshot /nonexistent-dir/shot.png --at 0");
    EXPECT_EQ(status, 1);
    EXPECT_NE(out.find("cannot write the screenshot /nonexistent-dir/shot.png"), std::string::npos) << out;
}

TEST(GameRun, WithoutADisplayTheWindowGivesWayToTheBotPlayingLevelOneHeadless) {
    // A video driver that does not exist stands for a machine without a display, whatever
    // this one has.
    const auto [status, out] = RunGame("--scene showroom --quit-after 0.5", "SDL_VIDEODRIVER=no_such_driver DISPLAY=");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("no display for the window"), std::string::npos) << out;
    EXPECT_NE(out.find("the bot plays level 1 headless instead"), std::string::npos) << out;
    // The command asked for the showroom, but the run reports scene '1', which shows that the
    // fallback replaces the requested scene while --quit-after still holds.
    EXPECT_NE(out.find("APP: headless run of '1' ended after 0.50 s"), std::string::npos) << out;
}

TEST(GameRun, AMachineWithoutASessionAddsNoErrorOfTheLibrariesToTheOutput) {
    // No display and no usable runtime directory, as on a server: SDL tries every video
    // driver, and the display library complains about the directory unless the game set it.
    for (const char* runtimeDir : {"-u XDG_RUNTIME_DIR", "XDG_RUNTIME_DIR=/nonexistent-runtime-dir"}) {
        // env takes its -u options before any assignments, so runtimeDir, which is an option in
        // one case and an assignment in the other, has to stand between the fixed options and
        // DISPLAY=.
        const std::string env = std::string("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY ") + runtimeDir + " DISPLAY=";
        // The first command asks for a window and has to fall back; the second never wants one.
        // Both must keep the output free of the complaint.
        for (const char* args : {"--scene showroom --quit-after 0.5", "--headless --scene showroom --quit-after 0.5"}) {
            const auto [status, out] = RunGame(args, env);
            EXPECT_EQ(status, 0) << out;
            EXPECT_EQ(out.find("XDG_RUNTIME_DIR"), std::string::npos) << runtimeDir << " " << args << "\n" << out;
        }
    }
}

TEST(GameRun, HeadlessRunsStepByTheFixedFrameTimeUntilQuitAfter) {
    const auto [status, out] = RunGame("--headless --scene showroom --fixed-dt 0.05 --quit-after 1");
    EXPECT_EQ(status, 0) << out;
    // One second in steps of 0.05 s is 1 / 0.05 = 20 frames, however long the run takes on the
    // wall clock.
    EXPECT_NE(out.find("APP: headless run of 'showroom' ended after 1.00 s (20 frames)"), std::string::npos) << out;
    EXPECT_NE(RunGame("--headless --scene no_such_scene --quit-after 0.1").first, 0);
}

TEST(GameRun, AModeOrLevelNumberThatNoLevelHasIsRefusedByName) {
    for (const char* bad : {"--mode 0", "--mode 4", "--level 0", "--level -3"}) {
        const auto [status, out] = RunGame(std::string("--headless --quit-after 0.1 ") + bad);
        EXPECT_NE(status, 0) << bad;
        // Cuts the case at its first space, so "--level -3" gives "--level", and the message must
        // contain "--level:".
        const std::string option = std::string(bad).substr(0, std::string(bad).find(' '));
        EXPECT_NE(out.find(option + ":"), std::string::npos) << out;
    }
}

TEST(GameRun, ScreenshotStepsUntilScaledTimeAndGivesUpWhenTimeStandsStill) {
    engine::Log::SetQuiet(true);
    engine::World world;
    engine::ManualClock clock(1.0 / 60.0);
    EXPECT_TRUE(StepToScaledTime(world, clock, 2.0, 60.0));
    EXPECT_NEAR(world.time().time, 2.0, 1e-6);
    // Two seconds at 60 steps a second make 120 frames.
    EXPECT_EQ(world.time().frameCount, 120);

    // At scale 0 the scaled time stays at 2.0 however many steps are made, so the target of 3.0 is
    // out of reach and the limit on unscaled time alone can end the loop.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_FALSE(StepToScaledTime(world, clock, 3.0, 5.0)) << "a frozen level must not hang the screenshot";
    // The limit counts from the world's start, not from this call: about 2 s had already passed,
    // and the run stops near 5 s, not 7 s. One step of tolerance allows for the frame that crosses
    // the limit.
    EXPECT_NEAR(world.time().unscaledTime, 5.0, 1.0 / 60.0);
    EXPECT_NEAR(world.time().time, 2.0, 1e-6);
}

}  // namespace
