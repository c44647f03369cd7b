/*
 * Passes addresses to UrlOpener::Open and checks the three outcomes: recorded when headless,
 * refused with a log line, or handed to xdg-open when there is a window. The headless flag, the
 * log and the recorded list are static, so the fixture resets them before each test.
 */
#include "engine/services/UrlOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Application.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::Clear();
        Application::SetHeadless(true);
        UrlOpener::ClearRecorded();
    }
    // Runs even when an assertion ends a test early, so the windowed setting cannot leak into a
    // later test and launch a real program.
    void TearDown() override { Application::SetHeadless(true); }
};

TEST_F(UrlOpenerTest, WebAndStoreAddressesAreRecordedWhenHeadless) {
    const std::vector<std::string> accepted = {
        "https://play.google.com/store/apps/details?id=com.maker.game",
        "http://example.com",
        "HTTPS://example.com/privacy#top",
        "https://example.com/a%20b?x=1,2",
        "market://details?id=com.maker.game",
        "itms-apps://itunes.apple.com/app/id123456789",
        "amzn://apps/android?p=com.maker.game",
    };
    for (const std::string& url : accepted) EXPECT_TRUE(UrlOpener::Open(url)) << url;
    // Order and spelling must both match, so the upper-case HTTPS is accepted and also kept as it
    // was written.
    EXPECT_EQ(UrlOpener::Recorded(), accepted);
    EXPECT_FALSE(Log::Contains("OPEN: refused"));
}

TEST_F(UrlOpenerTest, EverythingElseIsRefusedAndLogged) {
    // Several entries differ from an accepted address by one character or lack only the part after
    // the scheme. An ampersand is refused too, so an address with two query parameters does not
    // pass.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "data:text/html,<script>x</script>",
        "ftp://example.com/",
        "intent://scan/#Intent;scheme=zxing;end",
        "https://example.com/;rm -rf ~",
        "https://example.com/$(id)",
        "https://example.com/`id`",
        "https://example.com/a|b",
        "https://example.com/a&b=1",
        "https://example.com/'quoted'",
        "https://example.com/a\"b",
        "https://example.com/a\\b",
        "https://example.com/a b",
        "https://example.com/\tx",
        "https://example.com/\nOPEN: forged line",
        "https://exa\xC3\xA9mple.com/",
        "https://",
        "https:example.com",
        "market:",
        "market://",
        "--help",
        "",
    };
    for (const std::string& url : refused) {
        // Cleared on each pass so that the single line counted below belongs to this address.
        Log::Clear();
        EXPECT_FALSE(UrlOpener::Open(url)) << url;
        ASSERT_EQ(Log::Lines().size(), 1u) << url;
        EXPECT_EQ(Log::Lines()[0].rfind("OPEN: refused", 0), 0u) << Log::Lines()[0];
        // One address contains a line break followed by text that looks like a log entry; it must
        // not become a second line.
        EXPECT_EQ(Log::Lines()[0].find('\n'), std::string::npos) << url;
    }
    EXPECT_TRUE(UrlOpener::Recorded().empty());
}

// With a window the address goes to xdg-open as one argument; a stand-in xdg-open first
// on PATH writes down what it was given.
TEST_F(UrlOpenerTest, WindowedRunHandsTheAddressToXdgOpenAsOneArgument) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("alley-open-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "xdg-open";
    const fs::path out = dir / "argv.txt";
    {
        // The inner scope closes the script before it is run, since Linux refuses to execute a
        // file still open for writing. The script writes the argument count and first argument to
        // a .part file and then renames it, so argv.txt is complete as soon as it exists.
        std::ofstream s(script);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << ".part'\nmv '" << out.string()
          << ".part' '" << out.string() << "'\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    Application::SetHeadless(false);
    const std::string url = "https://play.google.com/store/apps/details?id=com.maker.game#x";
    const bool opened = UrlOpener::Open(url);
    setenv("PATH", oldPath.c_str(), 1);

    EXPECT_TRUE(opened);
    EXPECT_TRUE(UrlOpener::Recorded().empty());
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Open does not promise that the script has finished, so the result is polled for. If it never
    // appears, the text read below is empty and the comparison fails.
    while (!fs::exists(out) && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
