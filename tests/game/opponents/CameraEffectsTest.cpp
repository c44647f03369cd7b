// The camera's shake curves and the hit slow motion.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/app/Registration.h"
#include "game/effects/CamShake.h"
#include "game/effects/FloatCurve.h"
#include "game/opponents/CamSlowMotionDelay.h"

namespace {

constexpr float kFrame = 0.02f;

// Builds a curve from (time, value) pairs, which the callers list in rising time; smooth chooses
// between eased and straight segments.
FloatCurve Curve(std::vector<std::pair<float, float>> keys, bool smooth) {
    FloatCurve c;
    c.smooth = smooth;
    for (auto [t, v] : keys) c.keys.push_back({t, v});
    return c;
}

// Outside its keys a curve holds the nearest end value: the linear one gives 0 at t = -1 and -1 at
// t = 9. Between keys it blends, so t = 0.2, halfway from 1 to -1, gives 0. A curve without keys
// gives 0, and one with a single key gives that key's value at any time.
TEST(FloatCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
    const FloatCurve linear = Curve({{0.0f, 0.0f}, {0.1f, 1.0f}, {0.3f, -1.0f}}, false);
    const FloatCurve smooth = Curve({{0.0f, 0.0f}, {0.1f, 1.0f}, {0.3f, -1.0f}}, true);
    struct Case {
        const FloatCurve& curve;
        float t;
        float expected;
    };
    // The two unnamed curves in the table are temporaries bound to a reference member. They live
    // as long as the array because Case is an aggregate filled with braces; giving Case a
    // constructor would leave those references dangling.
    const Case cases[] = {
        {linear, -1.0f, 0.0f}, {linear, 0.05f, 0.5f}, {linear, 0.1f, 1.0f}, {linear, 0.2f, 0.0f}, {linear, 9.0f, -1.0f},
        {smooth, 0.0f, 0.0f},  {smooth, 0.1f, 1.0f},  {smooth, 0.3f, -1.0f}, {smooth, 0.5f, -1.0f},
        {FloatCurve{}, 0.2f, 0.0f}, {Curve({{0.2f, 0.4f}}, true), 0.0f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
    }
    // Smooth curves rest at their ends and stay continuous through the inner key.
    EXPECT_NEAR(smooth.Evaluate(0.001f), 0.0f, 1e-3f);
    // The two samples lie just either side of the key at 0.1, so a jump between the two segments
    // would show.
    EXPECT_NEAR(smooth.Evaluate(0.0999f), smooth.Evaluate(0.1001f), 1e-3f);
    EXPECT_GT(smooth.Evaluate(0.05f), 0.0f);
}

class CameraEffectsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
        engine::Random::Seed(3);
        rig = &world.CreateGameObject("Rig");
        // The rig stands away from the origin so that local and world positions differ: a shake
        // that wrote world coordinates would throw the camera off the rig.
        rig->transform().SetPosition({4.0f, 2.0f, 10.0f});
        camera = &world.CreateGameObject("Main Camera", &rig->transform());
        camera->SetTag("MainCamera");
    }

    void Run(float seconds) {
        // The slack absorbs float rounding in the sum, so Run(0.3) is 15 frames and not 16.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
    }

    engine::World world;
    engine::GameObject* rig = nullptr;
    engine::GameObject* camera = nullptr;
};

TEST_F(CameraEffectsTest, AShakeFollowsItsCurvesForTimeSquaredSecondsThenRests) {
    CamShake& shake = camera->AddComponent<CamShake>();
    shake.camShakeX = Curve({{0.0f, 0.0f}, {0.5f, 1.0f}}, false);
    shake.camShakeY = Curve({{0.0f, 1.0f}, {0.5f, 0.0f}}, false);
    // A single key makes a constant offset, so z must hold 0.5 for as long as the shake runs and
    // then drop to zero with the other axes.
    shake.camShakeZ = Curve({{0.0f, 0.5f}}, false);
    shake.multiplier = 2.0f;
    world.Step(kFrame);

    shake.Shake(0.5f);  // scale 1; t steps by 0.02 / 0.5 = 0.04 a frame
    int frames = 0;
    for (float t = 0.0f; t < 0.5f - 1e-5f; t += 0.04f, ++frames) {
        SCOPED_TRACE(t);
        // Read before the step, so the first pass checks that Shake itself already applies the
        // sample at t = 0, where y is 1. The last pass, at t = 0.48, expects x = 0.96 and y =
        // 0.04.
        const glm::vec3 p = camera->transform().localPosition();
        EXPECT_NEAR(p.x, 2.0f * t, 1e-4f);
        EXPECT_NEAR(p.y, 1.0f - 2.0f * t, 1e-4f);
        EXPECT_NEAR(p.z, 0.5f, 1e-4f);
        world.Step(kFrame);
    }
    EXPECT_EQ(frames, 13);  // 0.26 s at 50 frames a second
    EXPECT_EQ(camera->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(camera->transform().position(), rig->transform().position());
}

TEST_F(CameraEffectsTest, RandomizedShakesFlipEachAxisBySeededChance) {
    CamShake& shake = camera->AddComponent<CamShake>();
    shake.camShakeX = shake.camShakeY = shake.camShakeZ = Curve({{0.0f, 1.0f}}, false);
    shake.randomize = true;
    // Returns the offset seen right after Shake, before a frame passes. The curves are constant at
    // 1, so each component is nothing but its sign.
    const auto signs = [&](uint64_t seed) {
        engine::Random::Seed(seed);
        shake.Shake(1.0f);
        const glm::vec3 p = camera->transform().localPosition();
        Run(0.3f);
        return p;
    };
    std::set<float> seen;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        const glm::vec3 p = signs(seed);
        // Seeding again with the same number must repeat the same three signs.
        EXPECT_EQ(signs(seed), p);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(std::fabs(p[axis]), 1.0f);
            seen.insert(p[axis]);
        }
    }
    // The set pools the signs of all three axes over eight seeds; two entries mean that both +1
    // and -1 turned up.
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CameraEffectsTest, SlowMotionLastsRealSecondsAndRestoresTheGameSpeed) {
    CamSlowMotionDelay& slow = camera->AddComponent<CamSlowMotionDelay>();
    slow.StartSlowMotionDelay(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // At a time scale of 0.2, half a second of game time would take 2.5 real seconds. Still slow
    // after 0.48 s and restored after 0.52 s therefore shows that the delay counts real time.
    Run(0.48f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    Run(0.04f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);  // content/resources/GameSettings.json

    // A second blow restarts the count.
    slow.StartSlowMotionDelay(0.5f);
    Run(0.3f);
    slow.StartSlowMotionDelay(0.5f);
    // 0.7 s after the first blow but 0.4 s after the second: without the restart the speed would
    // be back by now.
    Run(0.4f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    Run(0.12f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CameraEffectsTest, APauseDuringSlowMotionIsNotUndoneWhenItEnds) {
    CamSlowMotionDelay& slow = camera->AddComponent<CamSlowMotionDelay>();
    slow.StartSlowMotionDelay(0.5f);
    Run(0.2f);
    // The pause sets the scale to 0 while the delay is still running. The delay runs out during
    // the next second and must leave that 0 alone, or the game would resume under the pause.
    engine::Time::SetTimeScale(0.0f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

// The game speed restored comes from the "GameSettings" resource, or is 1 without one.
TEST(SlowMotionSettingsTest, RestoresTheResourcesTimeScaleOrOne) {
    engine::Log::SetQuiet(true);
    RegisterAllTypes();
    // The content root is shared by the whole process, so it is put back at the end; otherwise
    // later tests would look for their content in a deleted folder.
    const std::string root = engine::Content::Root();
    // The process id keeps test runs going on side by side out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("alley-slowmo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "with" / "resources");
    std::filesystem::create_directories(dir / "without" / "resources");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a world reads it.
    std::ofstream(dir / "with" / "resources" / "GameSettings.json")
        << R"({"name": "GameSettings", "components": [{"type": "GameSettings", "fields": {"timeScale": 0.75}}]})";
    struct Case {
        const char* folder;
        float restored;
    };
    for (const Case c : {Case{"with", 0.75f}, Case{"without", 1.0f}}) {
        SCOPED_TRACE(c.folder);
        engine::Content::SetRoot((dir / c.folder).string());
        engine::World world;
        CamSlowMotionDelay& slow = world.CreateGameObject("Main Camera").AddComponent<CamSlowMotionDelay>();
        slow.StartSlowMotionDelay(0.1f);
        // Ten frames are 0.2 s, twice the delay.
        for (int i = 0; i < 10; ++i) world.Step(kFrame);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.restored);
    }
    engine::Content::SetRoot(root);
    std::filesystem::remove_all(dir);
}

TEST_F(CameraEffectsTest, EndAnimSwitchesOffTheCamerasAnimator) {
    engine::Animator& animator = camera->AddComponent<engine::Animator>();
    CamSlowMotionDelay& slow = camera->AddComponent<CamSlowMotionDelay>();
    // Sent by name and not called directly, so this also checks that the method is registered
    // under that name.
    camera->SendMessage("End_Anim");
    EXPECT_FALSE(animator.enabled());
    slow.End_Anim();  // again, or with no animator at all: nothing happens
    EXPECT_FALSE(animator.enabled());
}

}  // namespace
