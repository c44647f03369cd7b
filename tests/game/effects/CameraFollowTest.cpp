/*
 * Steps a small world by hand and checks where CameraFollow puts the camera rig and which way it
 * faces. The rig gathers the player objects as its targets and aims for their average position
 * plus a fixed distance. The first frame lands on that goal outright; later frames close a
 * fraction of the gap, rate times frame time, on x and y, and on z too when FollowZAxis is set.
 * Further cases cover an area box that holds the rig, targets that disappear, and the camera_rig
 * prefab with its shaking camera.
 */
#include "game/effects/CameraFollow.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/app/Registration.h"
#include "game/effects/CamShake.h"

namespace {

constexpr float kFrame = 0.02f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The rig's forward: with the default view angle it looks along -z, about 3.8 degrees down.
const glm::vec3 kDefaultForward(0.0f, -0.06659f, -0.99778f);

class CameraFollowTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
    }

    engine::GameObject& Player(glm::vec3 position) {
        engine::GameObject& p = world.CreateGameObject("Player");
        p.SetTag("Player");
        p.transform().SetPosition(position);
        return p;
    }

    CameraFollow& Rig(glm::vec3 at = glm::vec3(0.0f)) {
        engine::GameObject& rig = world.CreateGameObject("FightingCamera");
        rig.SetTag("MC_gb");
        rig.transform().SetPosition(at);
        return rig.AddComponent<CameraFollow>();
    }

    engine::World world;
};

TEST_F(CameraFollowTest, FirstFrameSnapsThenGlidesAtTheDampRates) {
    engine::GameObject& player = Player({5.0f, 0.5f, 1.0f});
    CameraFollow& rig = Rig({-20.0f, 7.0f, 3.0f});
    world.Step(kFrame);
    // x is the player's 5 and y is 0.5 + 2. z is 10 although the player stands at z = 1, because
    // FollowZAxis is off and depth then ignores the player.
    ExpectNear(rig.transform().position(), {5.0f, 2.5f, 10.0f});
    ExpectNear(rig.transform().forward(), kDefaultForward);
    EXPECT_FALSE(rig.firstFrameActive);

    player.transform().SetPosition({8.0f, 1.5f, 3.0f});
    world.Step(kFrame);
    // The gap in x is 3, so rate 3 covers 3 x 3 x 0.02 = 0.18 in one frame and x reaches 5.18. In
    // y the goal is 1.5 + 2 = 3.5, a gap of 1, of which rate 2 covers 0.04.
    ExpectNear(rig.transform().position(), {5.0f + 3.0f * 3.0f * kFrame, 2.5f + 1.0f * 2.0f * kFrame, 10.0f});
    ExpectNear(rig.MiddlePosition, {8.0f, 1.5f, 3.0f});

    // Walking towards -x at 2.5 units a second: the rig trails by a steady lag of
    // step x (1 - k) / k, k = DampX x frame time.
    for (int i = 0; i < 300; ++i) {
        player.transform().SetPosition(player.transform().position() + glm::vec3(-0.05f, 0.0f, 0.0f));
        world.Step(kFrame);
    }
    // k is 0.06. One frame turns a lag g into (g + 0.05)(1 - k), which stops changing at 0.05 x
    // 0.94 / 0.06, about 0.783. After 300 frames what is left of the starting gap is far below the
    // tolerance.
    const float k = 3.0f * kFrame;
    EXPECT_NEAR(rig.transform().position().x - player.transform().position().x, 0.05f * (1.0f - k) / k, 1e-3f);
}

TEST_F(CameraFollowTest, AFrameLongerThanAThirdOfASecondCompletesTheXStep) {
    engine::GameObject& player = Player({0.0f, 0.0f, 0.0f});
    CameraFollow& rig = Rig();
    world.Step(kFrame);
    player.transform().SetPosition({6.0f, 3.0f, 0.0f});
    // At rate 3 a third of a second already gives a fraction of 3 x 1/3 = 1, so x must land on 6
    // and not pass it. The goal in y is 3 + 2 = 5.
    world.Step(0.5);
    EXPECT_NEAR(rig.transform().position().x, 6.0f, 1e-4f);
    EXPECT_LT(rig.transform().position().y, 5.0f);  // y (rate 2) is still on its way
}

TEST_F(CameraFollowTest, AdditionalOffsetIsAddedOnceAndDoesNotDrift) {
    Player({2.0f, 0.0f, 0.0f});
    CameraFollow& rig = Rig();
    rig.AdditionalOffset = {1.0f, 0.5f, -2.0f};
    world.Step(kFrame);
    // Without the offset the rig would stand at (2, 2, 10). The hundred frames that follow would
    // creep away from here if the offset were added to a position that already contained it.
    ExpectNear(rig.transform().position(), {3.0f, 2.5f, 8.0f});
    for (int i = 0; i < 100; ++i) world.Step(kFrame);
    ExpectNear(rig.transform().position(), {3.0f, 2.5f, 8.0f});
}

TEST_F(CameraFollowTest, FollowZAxisGlidesDepthFromTheMiddle) {
    engine::GameObject& player = Player({0.0f, 0.0f, 2.0f});
    CameraFollow& rig = Rig();
    rig.FollowZAxis = true;
    world.Step(kFrame);
    // Depth is now the player's z plus 10: 2 + 10 = 12. When the player moves to -1 the goal
    // becomes 9, and one frame covers 3 x 3 x 0.02 = 0.18 of that gap of 3.
    EXPECT_NEAR(rig.transform().position().z, 12.0f, 1e-4f);
    player.transform().SetPosition({0.0f, 0.0f, -1.0f});
    world.Step(kFrame);
    EXPECT_NEAR(rig.transform().position().z, 12.0f - 3.0f * 3.0f * kFrame, 1e-4f);
}

TEST_F(CameraFollowTest, AnAreaBoxHoldsTheRigUntilItIsGone) {
    engine::GameObject& player = Player({0.0f, 0.0f, 0.0f});
    CameraFollow& rig = Rig();
    engine::GameObject& area = world.CreateGameObject("Area");
    rig.CurrentAreaCollider = &area.AddComponent<engine::BoxCollider>();
    rig.UseWaveAreaCollider = true;
    // Taken before the first step, so the box has to suppress even the snap of the first frame.
    const glm::vec3 start = rig.transform().position();

    player.transform().SetPosition({4.0f, 0.0f, 0.0f});
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    ExpectNear(rig.transform().position(), start);
    ExpectNear(rig.transform().forward(), kDefaultForward);  // it still turns
    EXPECT_TRUE(rig.UseWaveAreaCollider);

    world.Destroy(&area);
    world.Step(kFrame);  // the box goes at the end of this frame
    world.Step(kFrame);
    EXPECT_FALSE(rig.UseWaveAreaCollider);
    EXPECT_GT(rig.transform().position().x, 0.0f);
}

TEST_F(CameraFollowTest, WithoutTheBoxTheFlagAloneDoesNotHold) {
    Player({3.0f, 0.0f, 0.0f});
    CameraFollow& rig = Rig();
    rig.UseWaveAreaCollider = true;
    world.Step(kFrame);
    // The rig clears the flag itself when no box is set, and still snaps to the player in the same
    // frame.
    EXPECT_FALSE(rig.UseWaveAreaCollider);
    EXPECT_NEAR(rig.transform().position().x, 3.0f, 1e-4f);
}

TEST_F(CameraFollowTest, TheMiddleIsTheAverageOfThePlayersStillThere) {
    engine::GameObject& a = Player({0.0f, 0.0f, 0.0f});
    engine::GameObject& b = Player({4.0f, 0.0f, 0.0f});
    CameraFollow& rig = Rig();
    world.Step(kFrame);
    EXPECT_EQ(rig.targets.size(), 2u);
    EXPECT_NEAR(rig.transform().position().x, 2.0f, 1e-4f);

    world.Destroy(&a);
    // Destroyed objects leave at the end of a frame, so the first step still sees player a and the
    // second averages over b alone. A middle of 2 here would mean the lost player was still being
    // counted.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_NEAR(rig.MiddlePosition.x, 4.0f, 1e-4f);

    // None left: the rig keeps its place and only turns.
    world.Destroy(&b);
    world.Step(kFrame);
    const glm::vec3 held = rig.transform().position();
    // The rig already faces the default way, so its rotation is reset to identity, which looks
    // along +z, to make the turn in the next frame visible.
    rig.transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    world.Step(kFrame);
    ExpectNear(rig.transform().position(), held);
    ExpectNear(rig.transform().forward(), kDefaultForward);
}

// Two players who are both gone leave the rig where it was, as above. A rig that started with a
// single target behaves differently: the middle falls back to the origin and the rig glides there,
// the half-second step being long enough to finish x.
TEST_F(CameraFollowTest, ALoneTargetThatIsGoneLeavesTheMiddleAtTheOrigin) {
    engine::GameObject& player = Player({6.0f, 0.0f, 0.0f});
    CameraFollow& rig = Rig();
    world.Step(kFrame);
    world.Destroy(&player);
    world.Step(kFrame);
    world.Step(0.5);
    ExpectNear(rig.MiddlePosition, glm::vec3(0.0f));
    EXPECT_NEAR(rig.transform().position().x, 0.0f, 1e-4f);
}

TEST_F(CameraFollowTest, WithNoTargetTheRigNeitherMovesNorTurns) {
    CameraFollow& rig = Rig({1.0f, 2.0f, 3.0f});
    world.Step(kFrame);
    ExpectNear(rig.transform().position(), {1.0f, 2.0f, 3.0f});
    // Facing +z is the untouched identity rotation, so the aim is skipped along with the movement.
    ExpectNear(rig.transform().forward(), {0.0f, 0.0f, 1.0f});
}

TEST_F(CameraFollowTest, TheRigPrefabFramesTheFighterAndShakesInsideTheRig) {
    Player({3.0f, 0.0f, 0.5f});
    engine::GameObject& rig = world.Instantiate(world.scenes().Prefab("camera_rig"));
    EXPECT_TRUE(rig.CompareTag("MC_gb"));
    ASSERT_NE(rig.GetComponent<CameraFollow>(), nullptr);
    engine::Transform* cam = rig.transform().Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->gameObject().CompareTag("MainCamera"));
    ASSERT_EQ(engine::Camera::main(), cam->gameObject().GetComponent<engine::Camera>());
    // Comparing addresses proves that the reference points at the child of this very copy of the
    // prefab.
    EXPECT_EQ(rig.GetComponent<CameraFollow>()->Player_Pos_For_Magic_Kick.get(), &rig.transform().Find("Player_Pos_For_Magic_Kick")->gameObject());

    world.Step(kFrame);
    ExpectNear(rig.transform().position(), {3.0f, 2.0f, 10.0f});
    // The chest is 1.2 up at z = 0.5 and the rig is at z = 10, so the depth is about 9.5; the
    // slight downward tilt is covered by the 0.1 tolerance. Viewport coordinates put the middle of
    // the picture at 0.5.
    const glm::vec3 chest = engine::Camera::main()->WorldToViewportPoint({3.0f, 1.2f, 0.5f});
    EXPECT_NEAR(chest.x, 0.5f, 1e-3f);
    EXPECT_GT(chest.y, 0.35f);
    EXPECT_LT(chest.y, 0.65f);
    EXPECT_NEAR(chest.z, 9.5f, 0.1f);

    // A shake offsets the camera inside the rig; afterwards it is back at the rig.
    cam->gameObject().GetComponent<CamShake>()->Shake(0.3f);
    world.Step(kFrame);
    EXPECT_GT(glm::length(cam->localPosition()), 0.0f);
    // With the step above this makes 21 frames, or 0.42 seconds, which outlasts the shake of 0.3.
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    ExpectNear(cam->localPosition(), glm::vec3(0.0f));
    ExpectNear(cam->position(), rig.transform().position());
}

}  // namespace
