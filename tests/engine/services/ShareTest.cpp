#include "engine/services/Share.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(ShareTest, ShareIsRecordedAndLoggedButDoesNothing) {
    Log::SetQuiet(true);
    Log::Clear();
    Share::ClearRecorded();
    Share::ShareText("Game", "Real awesome game", "Try this game as a challenge https://example.com");
    const std::vector<ShareRequest> expected = {
        {"Game", "Real awesome game", "Try this game as a challenge https://example.com"}};
    EXPECT_EQ(Share::Recorded(), expected);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0].rfind("SHARE: ", 0), 0u);
}

}  // namespace
}  // namespace engine
