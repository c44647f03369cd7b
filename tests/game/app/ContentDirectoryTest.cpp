/*
 * Checks which content directory the game picks and that an installed copy of the game can be
 * played by itself. The first tests call the search directly, on directory trees built under a
 * temporary root, and compare the directory chosen and the list of places tried. The last one runs
 * the real install step into the same root and starts the installed program. The search also
 * depends on an environment variable, which belongs to the whole process, so it is cleared before
 * and after each test.
 */
#include "game/app/ContentDirectory.h"
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty root and an unset ALLEYBRAWL_CONTENT_DIR. A value left over from the
// shell or from an earlier test would count as an explicit choice and hide the default order.
class ContentDirectory : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("ALLEYBRAWL_CONTENT_DIR");
        fs::remove_all(root);
    }
    void TearDown() override {
        unsetenv("ALLEYBRAWL_CONTENT_DIR");
        fs::remove_all(root);
    }
    // A directory that counts as content.
    fs::path MakeContent(const fs::path& dir) {
        fs::create_directories(dir / "scenes");
        return dir;
    }
    // The process id keeps test processes that run side by side out of each other's trees.
    const fs::path root = fs::temp_directory_path() / ("alley-content-" + std::to_string(::getpid()));
    // The direct searches get this path without any program existing there. It sits in prefix/bin
    // so that prefix/share/alleybrawl/content is the matching installed place.
    const fs::path exe = root / "prefix" / "bin" / "alleybrawl";
};

// The copies are made in reverse order of preference: the one beside the program is found while it
// stands alone, then loses as soon as the installed one appears. Creating both first would prove
// nothing about the second choice.
TEST_F(ContentDirectory, TheInstalledCopyComesBeforeOneBesideTheProgramAndTheSourceTree) {
    MakeContent(root / "prefix" / "bin" / "content");
    EXPECT_EQ(FindContentDirectory("", exe).directory, (root / "prefix" / "bin" / "content").string());
    MakeContent(root / "prefix" / "share" / "alleybrawl" / "content");
    EXPECT_EQ(FindContentDirectory("", exe).directory, (root / "prefix" / "share" / "alleybrawl" / "content").string());
}

TEST_F(ContentDirectory, WithNothingBesideTheProgramTheSourceTreeIsUsed) {
    const ContentSearch search = FindContentDirectory("", exe);
    EXPECT_EQ(search.directory, fs::path(ALLEY_CONTENT_DIR).lexically_normal().string());
    // The search reports three places when it has to go as far as the source tree.
    EXPECT_EQ(search.tried.size(), 3u);
}

TEST_F(ContentDirectory, AnExplicitChoiceIsTheOnlyCandidateAndTheOptionBeatsTheEnvironment) {
    // An installed copy exists throughout, so the environment and the option each have to win
    // against a directory that would otherwise be found.
    MakeContent(root / "prefix" / "share" / "alleybrawl" / "content");
    const fs::path fromEnv = MakeContent(root / "env");
    const fs::path fromOption = MakeContent(root / "option");
    setenv("ALLEYBRAWL_CONTENT_DIR", fromEnv.c_str(), 1);
    EXPECT_EQ(FindContentDirectory("", exe).directory, fromEnv.string());
    EXPECT_EQ(FindContentDirectory(fromOption.string(), exe).directory, fromOption.string());

    // A wrong choice is reported, not quietly replaced by another copy.
    const ContentSearch wrong = FindContentDirectory((root / "missing").string(), exe);
    EXPECT_TRUE(wrong.directory.empty());
    // The environment still names a good directory at this point, and the installed copy is there
    // as well, yet neither is even tried.
    EXPECT_EQ(wrong.tried, std::vector<std::string>{(root / "missing").string()});
}

// The install rule puts the program and its content where the program looks; a scene that
// exists only in the installed copy proves the copy, not the source tree, is played.
TEST_F(ContentDirectory, TheInstalledGamePlaysFromItsOwnContent) {
    const fs::path prefix = root / "prefix";
    const auto [installed, installLog] =
        RunCommand(std::string(ALLEY_CMAKE_COMMAND) + " --install " + ALLEY_BUILD_DIR + " --prefix " + prefix.string() + " 2>&1");
    ASSERT_EQ(installed, 0) << installLog;
    const fs::path scenes = prefix / "share" / "alleybrawl" / "content" / "scenes";
    // The new name is added after the install and inside the installed tree, so a run that fell
    // back to the source tree could not load it.
    fs::copy_file(scenes / "showroom.json", scenes / "installed_only.json");

    // The data directory lies under root, so TearDown removes whatever the game saves there.
    const std::string game = (prefix / "bin" / "alleybrawl").string() + " --data-dir " + (root / "data").string();
    const auto [status, out] = RunCommand(game + " --headless --scene installed_only --quit-after 1 2>&1");
    EXPECT_EQ(status, 0) << out;

    // With the installed content gone and the option naming a missing directory, the program must
    // stop with status 1 and say why, rather than play the showroom from the source tree.
    fs::remove_all(prefix / "share");
    const auto [lost, message] = RunCommand(game + " --headless --scene showroom --quit-after 1 --content-dir " + (root / "none").string() + " 2>&1");
    EXPECT_EQ(lost, 1);
    EXPECT_NE(message.find("no game content found"), std::string::npos) << message;
}

}  // namespace
