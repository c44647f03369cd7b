/*
 * Checks that an override decides the reachability answer and that a headless run without one
 * counts as offline.
 */
#include "engine/services/Reachability.h"

#include <gtest/gtest.h>

#include "engine/services/Application.h"

namespace engine {
namespace {

TEST(ReachabilityTest, OverrideWinsAndHeadlessIsOfflineWithout) {
    Application::SetHeadless(true);
    Reachability::SetOverride(std::nullopt);
    EXPECT_FALSE(Reachability::isInternetReachable());
    Reachability::SetOverride(true);
    EXPECT_TRUE(Reachability::isInternetReachable());
    Reachability::SetOverride(false);
    EXPECT_FALSE(Reachability::isInternetReachable());
    // The override is static state, so it is cleared for whatever test runs next.
    Reachability::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace engine
