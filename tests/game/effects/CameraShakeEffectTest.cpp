/*
 * Checks that enabling CameraShakeEffect rattles the camera's rotation for a while, then puts the
 * rotation back and disables the component. The camera's resting rotation is noted first, the
 * effect is kept off for one frame and then enabled in slow motion. The position must stay
 * untouched throughout.
 */
#include "game/effects/CameraShakeEffect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace {

TEST(CameraShakeEffectTest, SwitchingItOnRattlesTheAimThenItRestoresAndSwitchesOff) {
    engine::Log::SetQuiet(true);
    engine::Random::Seed(9);
    engine::World world;
    engine::GameObject& camera = world.CreateGameObject("Main Camera");
    camera.transform().SetLocalPosition({0.1f, 0.0f, 0.0f});
    camera.transform().SetLocalEulerAngles({5.0f, 0.0f, 0.0f});
    const glm::quat rest = camera.transform().localRotation();
    CameraShakeEffect& effect = camera.AddComponent<CameraShakeEffect>();
    effect.SetEnabled(false);
    world.Step(0.02);

    // Slow motion does not stretch it: it runs on real time.
    engine::Time::SetTimeScale(0.2f);
    effect.SetEnabled(true);
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        world.Step(0.02);
        // Multiplying by the inverse of the resting rotation leaves just the turn added by the
        // shake, whose angle is read in degrees.
        largest = std::max(largest, glm::degrees(glm::angle(glm::inverse(rest) * camera.transform().localRotation())));
        EXPECT_EQ(camera.transform().localPosition(), glm::vec3(0.1f, 0.0f, 0.0f));  // CamShake's part
    }
    EXPECT_GT(largest, 0.5f);
    EXPECT_LE(largest, effect.amplitude * 1.5f);
    for (int i = 0; i < 10; ++i) world.Step(0.02);
    EXPECT_FALSE(effect.enabled());
    // For unit quaternions a dot product close to 1 means the same orientation.
    EXPECT_GT(glm::dot(camera.transform().localRotation(), rest), 0.999999f);
}

}  // namespace
