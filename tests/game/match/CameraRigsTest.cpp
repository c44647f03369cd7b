// The smaller camera components: cutscene followers, the fixed-offset follower with
// look-at, and the vertical look controller.
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/app/Registration.h"
#include "game/match/CameraFollowCut.h"
#include "game/match/CameraFollowCutscene.h"
#include "game/match/CameraFollowRotate.h"
#include "game/match/camerarotate.h"

namespace {

// Steps small worlds by hand and compares each camera's place, direction and tilt with values
// worked out in the test. A frame is 0.02 seconds, which is also one physics step, so a follower
// that moves in physics time moves once per full frame. The look tests build on the same fixture
// and add input: a mouse event is injected, the world steps, and the axis is read back to work out
// the expected tilt. Input state is static, so it is reset before and after each of those tests.
constexpr float kFrame = 0.02f;

// Checks each axis on its own, so a failure shows which one is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Euler angles read back in [0, 360); compare them in (-180, 180].
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

class CameraRigsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        RegisterAllTypes();
    }

    engine::GameObject& At(const char* name, glm::vec3 position) {
        engine::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        return go;
    }

    engine::World world;
};

// Holds both follower types to the same numbers. The target must stand at (8, 0, 0): with the
// offset (0, 2, 6) the goal is (8, 2, 6), and a camera starting at the origin covers an eighth of
// it in one step, reaching (1, 0.25, 0.75).
template <class Follower>
void ClosesAnEighthPerPhysicsStepAndLooksAtTheTarget(engine::World& world, engine::GameObject& target) {
    engine::GameObject& cam = world.CreateGameObject("CutsceneCamera");
    Follower& follow = cam.AddComponent<Follower>();
    follow.target = &target.transform();
    follow.offset = {0.0f, 2.0f, 6.0f};
    world.Step(kFrame);
    ExpectNear(cam.transform().position(), 0.125f * glm::vec3(8.0f, 2.0f, 6.0f));
    const glm::vec3 toTarget = glm::normalize(target.transform().position() - cam.transform().position());
    ExpectNear(cam.transform().forward(), toTarget);

    world.Step(0.01);  // half a step: no physics step, no move
    ExpectNear(cam.transform().position(), 0.125f * glm::vec3(8.0f, 2.0f, 6.0f));
    world.Step(0.01);
    // The second half completes a physics step, which covers an eighth of the seven eighths still
    // left: 0.125 + 0.875 * 0.125 = 0.234375 of the way, so x is 1.875.
    ExpectNear(cam.transform().position(), 0.125f * glm::vec3(8.0f, 2.0f, 6.0f) * (1.0f + 0.875f));
}

TEST_F(CameraRigsTest, CutsceneCamerasCloseAnEighthPerPhysicsStepAndLookAtTheTarget) {
    engine::GameObject& target = At("Hero", {8.0f, 0.0f, 0.0f});
    {
        SCOPED_TRACE("CameraFollowCut");
        ClosesAnEighthPerPhysicsStepAndLooksAtTheTarget<CameraFollowCut>(world, target);
    }
    // A world of its own keeps the first camera and hero out of this run and starts with no
    // physics time left over.
    engine::World other;
    engine::GameObject& hero = other.CreateGameObject("Hero");
    hero.transform().SetPosition({8.0f, 0.0f, 0.0f});
    SCOPED_TRACE("CameraFollowCutscene");
    ClosesAnEighthPerPhysicsStepAndLooksAtTheTarget<CameraFollowCutscene>(other, hero);
}

TEST_F(CameraRigsTest, FollowRotateKeepsItsOffsetInTheTargetsSpaceOrInWorldSpace) {
    engine::GameObject& player = At("Player", {2.0f, 0.0f, 0.0f});
    // The follower's target is left unset, so the tag is what it has to find the player by on its
    // first frame.
    player.SetTag("Player");
    player.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    engine::GameObject& cam = At("Cam", {0.0f, 0.0f, 0.0f});
    CameraFollowRotate& follow = cam.AddComponent<CameraFollowRotate>();
    follow.offsetPosition = {0.0f, 1.0f, -3.0f};

    world.Step(kFrame);
    EXPECT_EQ(follow.target.get(), &player.transform());
    // The player is turned a quarter, so in its own space the offset's -3 falls along the world's
    // x axis instead of z.
    ExpectNear(cam.transform().position(), player.transform().TransformPoint({0.0f, 1.0f, -3.0f}));
    ExpectNear(cam.transform().forward(), glm::normalize(player.transform().position() - cam.transform().position()));

    // In world space the player's turn no longer matters: (2, 0, 0) + (0, 1, -3) = (2, 1, -3).
    // With lookAt off the camera must also keep the rotation it had, and a dot product near 1
    // between two unit quaternions means the same orientation.
    follow.offsetPositionSpace = Space::World;
    follow.lookAt = false;
    const glm::quat turned = cam.transform().rotation();
    world.Step(kFrame);
    ExpectNear(cam.transform().position(), {2.0f, 1.0f, -3.0f});
    EXPECT_GT(glm::dot(cam.transform().rotation(), turned), 0.99999f);
}

TEST_F(CameraRigsTest, ChangeDirectionStepsTheCameraObjectTowardsASideMarker) {
    engine::GameObject& left = At("Left", {10.0f, 0.0f, 0.0f});
    engine::GameObject& right = At("Right", {-10.0f, 0.0f, 0.0f});
    engine::GameObject& camObj = At("CamObj", {0.0f, 0.0f, 0.0f});
    CameraFollowRotate& follow = At("Rig", {0.0f, 0.0f, 0.0f}).AddComponent<CameraFollowRotate>();
    follow.cam_obj = &camObj;
    follow.left_obj = &left;
    follow.right_obj = &right;
    follow.speed = 5.0f;

    world.Step(kFrame);  // start: one step towards the right marker, with this frame's time
    // The step is a share of the distance to the marker, speed times frame time: 5 * 0.02 = 0.1 of
    // -10, which is -1.
    EXPECT_NEAR(camObj.transform().position().x, -10.0f * 5.0f * kFrame, 1e-4f);

    struct Case {
        int i;
        float expectedX;
    };
    // 1 goes towards the left marker and -1 towards the right one, a tenth of the way each, giving
    // x = 1 and x = -1; 0 and 2 leave the object where it is.
    for (const Case c : {Case{1, 10.0f * 0.1f}, Case{0, 0.0f}, Case{2, 0.0f}, Case{-1, -10.0f * 0.1f}}) {
        SCOPED_TRACE(c.i);
        // Put back to the origin each time, because the length of a step depends on the distance
        // still to go.
        camObj.transform().SetPosition({0.0f, 0.0f, 0.0f});
        follow.change_direction(c.i);
        EXPECT_NEAR(camObj.transform().position().x, c.expectedX, 1e-4f);
    }
}

class LookTest : public CameraRigsTest {
protected:
    // The bindings are loaded before the first frame so that "Mouse Y" can be read, and Attach
    // ties the input to this world so that stepping it updates the axes.
    void SetUp() override {
        CameraRigsTest::SetUp();
        engine::Input::Reset();
        engine::Input::UseBindings(engine::InputBindings::Load(engine::Content::Path("config/bindings.json")));
        engine::Input::Attach(world);
    }
    void TearDown() override { engine::Input::Reset(); }

    // Moves the mouse up by dy pixels during the next frame and returns the axis it read.
    float MoveMouseUp(float dy) {
        // InjectMouseMove takes a position, not a movement, so mouse_ keeps the running total and
        // dy becomes the difference between two frames. The axis is read after the step, when it
        // still holds the value the component saw.
        mouse_.y += dy;
        engine::Input::InjectMouseMove(mouse_);
        world.Step(kFrame);
        return engine::Input::GetAxis("Mouse Y");
    }

    glm::vec2 mouse_{400.0f, 300.0f};
};

TEST_F(LookTest, ThePointerTiltsTheViewMoreSlowlyWhileAiming) {
    engine::GameObject& cam = At("Cam", {0.0f, 0.0f, 0.0f});
    cam.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    camerarotate& look = cam.AddComponent<camerarotate>();
    // A first frame without movement lets the component start and settles the pointer at its
    // starting position, so the measured frame holds only the 40 pixels.
    MoveMouseUp(0.0f);

    const float axis = MoveMouseUp(40.0f);
    ASSERT_NE(axis, 0.0f);
    // The factor without aiming is 6, so the tilt is axis * 6 * 0.5 * 0.02 = 0.06 of the axis
    // value.
    EXPECT_NEAR(look.rotationY, axis * 6.0f * 0.5f * kFrame, 1e-5f);
    const glm::vec3 euler = cam.transform().localEulerAngles();
    // Looking up is a negative angle around x, which reads back as 359 for -1, hence Signed. The
    // sideways turn of 30 must survive the tilt.
    EXPECT_NEAR(Signed(euler.x), -look.rotationY, 1e-3f);
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);

    engine::Input::InjectMouseButton(1, true);
    // Tilt adds up over frames, so only the change is compared. With button 1 held the factor
    // falls from 6 to 2, a third of the tilt for the same axis value.
    const float before = look.rotationY;
    const float aimed = MoveMouseUp(40.0f);
    EXPECT_NEAR(look.rotationY - before, aimed * 2.0f * 0.5f * kFrame, 1e-5f);
}

TEST_F(LookTest, RecoilKicksTheTiltAndTheLimitsApplyOnTheNextFrame) {
    engine::GameObject& cam = At("Cam", {0.0f, 0.0f, 0.0f});
    camerarotate& look = cam.AddComponent<camerarotate>();
    // One frame first, so that the component has started and the frame time dorecoil multiplies by
    // is 0.02.
    world.Step(kFrame);
    look.dorecoil(300.0f);
    EXPECT_NEAR(look.rotationY, kFrame * 300.0f * 20.0f, 1e-3f);  // 120: past the limit for now
    // The mouse has not moved, so this frame adds no tilt of its own and only brings the 120 down
    // to the limit of 70.
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(look.rotationY, 70.0f);
    EXPECT_NEAR(Signed(cam.transform().localEulerAngles().x), -70.0f, 1e-3f);
}

}  // namespace
