// The intro cutscene of the shipped level scene "1" on the level that opens with it: the
// fighter runs its path (leap, run, the tilted runs along both walls, the jump down), the
// fader starts the level behind it and play begins. A path with a piece missing still
// hands over to play, after a timeout, with one log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/combat/PlayerCombat.h"
#include "game/opponents/CutSceneController.h"
#include "game/progression/game_data.h"
#include "tests/support/ShippedSceneSetup.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kIntroLevel = 5;

// Roll extremes are gathered only in Step, which PlayUntilFighter calls; frames the tests run
// straight through world.Step are not sampled.
class IntroCutScene : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareShippedSceneWorld(world);
        // Mode and level are set before the load, so the scene comes up with the intro's level
        // already chosen.
        game_data::Instance()->ModeNo = 1;
        game_data::Instance()->level_no = kIntroLevel;
        world.scenes().LoadSceneNow("1");
    }
    void TearDown() override { ClearEnemyRegistry(); }
    CutSceneController& Controller() { return *world.FindObjectOfType<CutSceneController>(); }
    // Steps until play has begun (a fighter exists), at most the given seconds.
    double PlayUntilFighter(double limit) {
        // The time returned counts from this call, not from the scene load. The tag is looked up
        // before each step, so a fighter already there gives 0.0, and one that appears in the last
        // step allowed goes unseen and gives -1.0.
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (engine::GameObject::FindWithTag("Player")) return i * kFrame;
            Step();
        }
        return -1.0;
    }
    void Step() {
        world.Step(kFrame);
        // Looked up afresh each frame, since the search may come back empty once play has begun.
        if (CutSceneController* c = world.FindObjectOfType<CutSceneController>()) {
            float roll = engine::EulerFromQuat(c->transform().GetChild(0)->localRotation()).z;
            // Brings the angle below 180: a roll of 340 becomes -20, so tilts to opposite sides
            // get opposite signs and each wall moves its own extreme.
            if (roll > 180.0f) roll -= 360.0f;
            lowestRoll = std::min(lowestRoll, roll);
            highestRoll = std::max(highestRoll, roll);
        }
    }
    void ExpectPlaying() {
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(engine::GameObject::Find("IntroCutScene")) << "the cutscene stays shown";
        EXPECT_TRUE(engine::GameObject::FindWithTag("wavesystem"));
        EXPECT_TRUE(engine::GameObject::FindWithTag("MC_gb")) << "no fight camera";
        EXPECT_TRUE(engine::GameObject::Find("InGamePanel"));
        EXPECT_FALSE(engine::GameObject::Find("LevelStartPanel")) << "no tap to play after the intro";
        EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    }

    engine::World world;
    float lowestRoll = 0.0f;
    float highestRoll = 0.0f;
};

TEST_F(IntroCutScene, PlaysItsPathAndHandsOverToPlay) {
    world.Step(kFrame);
    EXPECT_TRUE(engine::GameObject::Find("IntroCutScene"));
    EXPECT_FALSE(engine::GameObject::FindWithTag("Player")) << "the match is built when the intro ends";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the intro runs on physics";

    const double took = PlayUntilFighter(14.0);
    ASSERT_GT(took, 0.0) << "the intro never ended";
    EXPECT_LT(took, 10.0) << "the bot and the soak play this level often: keep it short";
    EXPECT_LT(lowestRoll, -20.0f) << "no tilted run along the first wall";
    EXPECT_GT(highestRoll, 20.0f) << "no tilted run along the second wall";
    world.Step(kFrame);
    ExpectPlaying();
    // An unbroken path must log nothing: each line found becomes a failure that shows its text.
    for (const std::string& line : engine::Log::Lines()) ADD_FAILURE() << line;
    EXPECT_FALSE(engine::GameObject::FindGameObjectsWithTag("Enemy").empty()) << "the waves did not begin";
}

TEST_F(IntroCutScene, APathMissingAWallTimesOutIntoPlay) {
    engine::Destroy(engine::GameObject::Find("WallEnd"));
    world.Step(kFrame);
    // Read before the handover, and from the scene, so the limits below follow its value.
    const float timeout = Controller().timeout;
    // The second call carries on where the first stops. With a timeout of 12, no fighter may
    // appear for about 11 seconds and one must within the next 3, so play has to start near the
    // timeout.
    EXPECT_LT(PlayUntilFighter(timeout - 1.0), 0.0) << "the broken path still reached its end";
    ASSERT_GT(PlayUntilFighter(3.0), 0.0) << "the level never started";
    world.Step(kFrame);
    ExpectPlaying();
    ASSERT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_NE(engine::Log::Lines()[0].find("CutSceneController"), std::string::npos) << engine::Log::Lines()[0];
}

}  // namespace
