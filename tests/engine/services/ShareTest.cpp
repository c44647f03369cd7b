/*
 * Shares one text with and without SDL video and checks the return value, the log and, depending
 * on the case, the recorded list or the clipboard. The log and the recorded list are static, so
 * the fixture empties them before each test.
 */
#include "engine/services/Share.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

const char* const kText = "Try this game as a challenge https://example.com";

class ShareTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::Clear();
        Share::ClearRecorded();
    }
};

TEST_F(ShareTest, WithNoDisplayTheShareIsRecordedAndLoggedAndNothingCrashes) {
    // The share is recorded only because video is off, so a video subsystem left running would
    // make the rest meaningless.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_FALSE(Share::ShareText("Game", "Real awesome game", kText));
    const std::vector<ShareRequest> expected = {{"Game", "Real awesome game", kText}};
    EXPECT_EQ(Share::Recorded(), expected);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].rfind("SHARE: ", 0), 0u);
    EXPECT_NE(Log::Lines()[0].find(kText), std::string::npos) << "the text is still told";
}

TEST_F(ShareTest, WithVideoTheShareTextIsOnTheClipboard) {
    // The offscreen driver has no system clipboard, so SDL keeps its own: the same call a
    // desktop makes, readable back.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_TRUE(Share::ShareText("Game", "Real awesome game", kText));
    // SDL hands back a copy that the caller owns and must release with SDL_free.
    char* clipboard = SDL_GetClipboardText();
    EXPECT_STREQ(clipboard, kText);
    SDL_free(clipboard);
    // Video is shut down again so that the test without a display still holds if it runs
    // afterwards.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("clipboard"), std::string::npos);
}

}  // namespace
}  // namespace engine
