/*
 * Drives the player's fighter with stick and button input on small streets built in code, then
 * reads back its velocity, position, state and animator parameters. Each test makes its own
 * Street, lays the floor before the fighter where it needs one, gives input and advances the
 * physics by a set number of steps. A step is 0.02 s, so 50 steps make one second. In modes 1 and
 * 2 the stick's +x walks towards world -x and its +y towards world -z; in mode 3 the stick's x
 * runs along world z instead.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "FighterFixture.h"
#include "game/match/UIJoystick.h"

namespace fighter_test {
namespace {

using U = UNITSTATE;

// The fighter's capsule is frictionless; what is left is the fixed step's rounding.
constexpr float kContactLoss = 0.05f;

class Movement : public FighterTest {};

TEST_F(Movement, StickRightWalksTowardsMinusXAtWalkSpeed) {
    Street s;
    s.Floor();
    s.Fighter();
    const glm::vec3 start = s.position();
    s.Stick(1.0f, 0.0f);
    // Fifty steps are one second, so the distance covered should equal the walk speed in number.
    s.Steps(50);
    EXPECT_NEAR(s.position().x - start.x, -s.movement().walkSpeed, kContactLoss);
    EXPECT_NEAR(s.position().z, start.z, 1e-3f);
    EXPECT_NEAR(s.body().velocity().x, -s.movement().walkSpeed, kContactLoss);
    EXPECT_EQ(s.state(), U::IDLE) << "walking never sets WALK";
    EXPECT_EQ(s.combat().currentDirection, DIRECTION::Right);
    EXPECT_NEAR(s.animator().GetFloat("MovementSpeed"), s.movement().walkSpeed, 0.1f);
    EXPECT_EQ(s.animator().currentStateName(), "Walk");
}

// Running goes towards +x here, since the stick is at -1. On release the body must stop within one
// step instead of gliding out, even though the animator may take longer to get back to Idle.
TEST_F(Movement, RunActionRunsAndReleasingTheStickStopsAtOnceInIdle) {
    Street s;
    s.Floor();
    s.Fighter();
    s.Stick(-1.0f, 0.0f);
    s.Press("Run");
    s.Steps(25);
    EXPECT_EQ(s.state(), U::RUN);
    EXPECT_NEAR(s.body().velocity().x, s.movement().runSpeed, kContactLoss);
    EXPECT_TRUE(s.animator().GetBool("Run"));
    EXPECT_EQ(s.animator().currentStateName(), "Run");

    s.Stick(0.0f, 0.0f);
    s.Steps(1);
    EXPECT_EQ(s.state(), U::IDLE);
    EXPECT_NEAR(s.body().velocity().x, 0.0f, 1e-4f);
    EXPECT_FALSE(s.animator().GetBool("Run"));
    EXPECT_EQ(s.animator().GetFloat("MovementSpeed"), 0.0f);
    const float stoppedAt = s.position().x;
    // The extra 0.3 s serves two checks: the body must not drift, and the animator has time to
    // reach its Idle state.
    s.Steps(15);
    EXPECT_NEAR(s.position().x, stoppedAt, 1e-3f);
    EXPECT_EQ(s.animator().currentStateName(), "Idle");
}

// Expected speeds are the stick's share times 3 along the street and 1.5 in depth. A stick of
// (0.6, 0.8) inside the band gives x = -0.6 * 3 = -1.8 and z = -0.8 * 1.5 = -1.2. At or past an
// edge in modes 1 and 2, pushing back in keeps just the depth part, and pushing out keeps just the
// street part.
TEST_F(Movement, DepthBandEdgesPerGameMode) {
    struct Case {
        int mode;
        float z;
        glm::vec2 stick;
        glm::vec2 velocityXZ;  // after one step; walk speed 3, depth speed 1.5
    };
    const std::vector<Case> cases = {
        {1, 0.0f, {0.6f, 0.8f}, {-1.8f, -1.2f}},   // inside: free
        {1, 1.2f, {0.6f, 0.8f}, {0.0f, -1.2f}},    // beyond the front edge, pushing back in: depth only
        {1, 1.2f, {0.6f, -0.8f}, {-1.8f, 0.0f}},   // beyond the front edge, pushing out: street only
        {1, 1.2f, {0.0f, 1.0f}, {0.0f, -1.5f}},    // straight back in from beyond: depth
        {1, 1.2f, {0.0f, -1.0f}, {0.0f, 0.0f}},    // straight out from beyond: stands
        {1, 1.0f, {0.6f, -0.8f}, {-1.8f, 0.0f}},   // exactly on the front edge counts as beyond
        {1, -1.2f, {0.6f, -0.8f}, {0.0f, 1.2f}},   // beyond the back edge, pushing back in
        {1, -1.2f, {0.6f, 0.8f}, {-1.8f, 0.0f}},   // beyond the back edge, pushing out
        {1, -1.0f, {0.6f, 0.8f}, {-1.8f, 0.0f}},   // exactly on the back edge counts as beyond
        {2, 2.0f, {0.6f, 0.8f}, {-1.8f, -1.2f}},   // inside the wider band
        {2, 2.6f, {0.6f, 0.8f}, {0.0f, -1.2f}},
        {2, -2.6f, {0.6f, 0.8f}, {-1.8f, 0.0f}},
        {3, 0.0f, {0.6f, 0.8f}, {-1.2f, 1.8f}},    // the stick's x runs along z
        {3, 3.5f, {-0.6f, 0.8f}, {-1.2f, -1.8f}},  // still inside the band of 4
        {3, 4.2f, {0.6f, 0.8f}, {-1.2f, 0.0f}},
        {3, 4.2f, {0.6f, -0.8f}, {0.0f, 0.0f}},    // the street runs out of the band here: held
        {3, -4.2f, {0.6f, -0.8f}, {1.2f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", z " << c.z << ", stick " << c.stick.x << ", " << c.stick.y);
        Street s(c.mode);
        s.Floor();
        s.Fighter({0.0f, 0.0f, c.z});
        // The band's half width is set from the game mode by the time the fighter stands; the
        // rows' z values are chosen around these limits.
        EXPECT_FLOAT_EQ(s.movement().Z_AxisMaxMovement, c.mode == 1 ? 1.0f : c.mode == 2 ? 2.5f : 4.0f);
        s.Stick(c.stick.x, c.stick.y);
        // One step is enough to set the velocity and too short to carry the fighter from one zone
        // of the band into another.
        s.Steps(1);
        EXPECT_NEAR(s.body().velocity().x, c.velocityXZ.x, 0.1f);
        EXPECT_NEAR(s.body().velocity().z, c.velocityXZ.y, 0.1f);
    }
}

// Holding the stick outwards for 150 steps would cover 1.5 * 3 = 4.5 units in depth, or 3.6 on the
// diagonal, more than any band used here, so it is the band that stops the fighter and not the
// time. A fighter found outside is neither pulled in nor let further out; it comes back when the
// stick is reversed.
TEST_F(Movement, TheDepthBandHoldsInEveryDirectionAndAStrayFighterWalksBackIn) {
    struct Case {
        int mode;
        float startZ;
        glm::vec2 out;  // held for 3 s; the opposite is held after it
    };
    const std::vector<Case> cases = {
        {1, 0.0f, {0.0f, -1.0f}},   // straight towards the viewer
        {1, 0.0f, {0.0f, 1.0f}},    // straight away
        {1, 0.0f, {-0.6f, -0.8f}},  // diagonally
        {2, 0.0f, {0.0f, -1.0f}},
        {1, 1.6f, {0.0f, -1.0f}},   // found beyond the front edge
        {1, -1.6f, {0.0f, 1.0f}},   // and beyond the back one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", from z " << c.startZ << ", stick " << c.out.x << ", "
                                          << c.out.y);
        Street s(c.mode);
        s.Floor();
        s.Fighter({0.0f, 0.0f, c.startZ});
        const float band = s.movement().Z_AxisMaxMovement;
        float widest = std::abs(c.startZ);
        s.Stick(c.out.x, c.out.y);
        for (int i = 0; i < 150; ++i) {
            s.Steps(1);
            widest = std::max(widest, std::abs(s.position().z));
        }
        // For a fighter that starts outside, the limit is its own starting depth: from z = 1.6 in
        // mode 1 the bound is 1.6, not 1.0.
        EXPECT_LE(widest, std::max(band, std::abs(c.startZ)) + 1e-3f) << "never further out than the band";
        EXPECT_NEAR(std::abs(s.position().z), std::max(band, std::abs(c.startZ)), 0.02f) << "on the edge, or held where found";
        s.Stick(-c.out.x, -c.out.y);
        // Forty steps back cover up to 1.5 * 0.8 = 1.2 units. From 1.6 that leads to about 0.4,
        // just under the required 1.0 - 0.5 = 0.5, so a fighter slow to start back would fail.
        s.Steps(40);
        EXPECT_LT(std::abs(s.position().z), band - 0.5f) << "walked back in";
    }
    {
        SCOPED_TRACE("in the air with depth jumping");
        Street s;
        s.Floor();
        // The jump starts 0.2 short of the front edge, near enough for depth control in the air to
        // carry the fighter over it if the band did not hold there too.
        s.Fighter({0.0f, 0.0f, 0.8f});
        s.movement().AllowDepthJumping = true;
        s.Stick(0.0f, -1.0f);
        s.Press("Jump");
        float widest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            s.Steps(1);
            widest = std::max(widest, s.position().z);
        }
        EXPECT_LE(widest, 1.0f + 1e-3f);
    }
}

// Follows one jump through its phases with the stick held throughout: take-off clears the street
// speed, air control builds it up again within a limit, landing holds the fighter still, and
// walking resumes without new input.
TEST_F(Movement, AJumpDropsStreetSpeedLimitsAirControlAndLandsInLandForLongerThanRecovery) {
    Street s;
    s.Floor();
    s.Fighter();
    s.Stick(1.0f, 0.0f);
    s.Steps(20);
    // Makes sure there is real speed to lose, otherwise the zero after take-off would prove
    // nothing.
    ASSERT_LT(s.body().velocity().x, -2.5f);

    s.Press("Jump");
    s.Steps(1);
    EXPECT_EQ(s.state(), U::JUMPING);
    EXPECT_TRUE(s.movement().jumpInProgress);
    EXPECT_NEAR(s.body().velocity().x, 0.0f, 1e-4f) << "take-off drops all street speed";
    EXPECT_GT(s.body().velocity().y, 7.0f);
    EXPECT_TRUE(s.animator().GetBool("JumpInProgress"));

    // Air control builds street speed by at most AirMaxSpeed x AirAcceleration per second.
    const PlayerMovement& m = s.movement();
    // The most that street speed may change in one 0.02 s step.
    const float perStep = m.AirMaxSpeed * m.AirAcceleration * 0.02f;
    float previous = s.body().velocity().x;
    bool wasAirborne = false;
    int frames = 0;
    // The frame limit ends the loop if the fighter never lands; the check for LAND below then
    // fails instead of the test hanging.
    while (s.state() == U::JUMPING && frames++ < 200) {
        s.Steps(1);
        const float vx = s.body().velocity().x;
        // The step that lands is left out, because its speed is no longer the result of air
        // control.
        if (s.state() != U::JUMPING) break;
        // The fighter moves towards -x, so gaining speed means vx falling; it may fall by no more
        // than one step's share and never below -AirMaxSpeed.
        EXPECT_GE(vx, previous - perStep - 1e-4f);
        EXPECT_GE(vx, -m.AirMaxSpeed - 1e-4f);
        previous = vx;
        wasAirborne = wasAirborne || s.position().y > 1.0f;
    }
    EXPECT_TRUE(wasAirborne);
    EXPECT_NEAR(previous, -m.AirMaxSpeed, 1e-3f) << "a long jump reaches the air speed limit";

    ASSERT_EQ(s.state(), U::LAND);
    EXPECT_FALSE(s.movement().jumpInProgress);
    EXPECT_FALSE(s.animator().GetBool("JumpInProgress"));
    EXPECT_FALSE(s.animator().GetBool("Falling"));
    const float landedAt = engine::Time::time();
    const float landX = s.position().x;
    // The first step is taken before the state is tested again, and the loop ends with the first
    // step that is no longer LAND, so the time read after it covers the whole landing.
    for (s.Steps(1); s.state() == U::LAND; s.Steps(1)) {
        EXPECT_NEAR(s.position().x, landX, 1e-3f) << "no walking during the landing";
    }
    EXPECT_GT(engine::Time::time() - landedAt, s.movement().landRecoveryTime);
    s.Steps(10);
    EXPECT_LT(s.position().x, landX - 0.2f) << "the held stick walks again after the landing";
}

// Three requests that must come to nothing: a button release, a second press during a jump and a
// press without ground underfoot. In the last two JumpNextFixedUpdate is checked as well, since a
// request left standing could fire later, for instance on landing.
TEST_F(Movement, JumpRequestsAreIgnoredOnReleaseInTheAirAndWhileJumping) {
    Street s;
    s.Floor();
    s.Fighter();
    s.Release("Jump");
    s.Steps(2);
    EXPECT_EQ(s.state(), U::IDLE);
    EXPECT_FALSE(s.movement().jumpInProgress);

    s.Press("Jump");
    s.Steps(10);
    ASSERT_EQ(s.state(), U::JUMPING);
    // Gravity alone makes the rising speed fall from step to step, so any increase would betray a
    // second take-off.
    const float rising = s.body().velocity().y;
    s.Press("Jump");
    s.Steps(1);
    EXPECT_FALSE(s.movement().JumpNextFixedUpdate);
    EXPECT_LT(s.body().velocity().y, rising) << "no second take-off";

    // Ungrounded (walked off into the air without a jump): no take-off either.
    Street air;
    // This street has no floor and the fighter starts 5 units up, so it is falling without having
    // jumped.
    air.Fighter({0.0f, 5.0f, 0.0f});
    air.Press("Jump");
    air.Steps(1);
    EXPECT_FALSE(air.movement().JumpNextFixedUpdate);
    EXPECT_NE(air.state(), U::JUMPING);
}

TEST_F(Movement, DefendingTurnsButDoesNotMove) {
    Street s;
    s.Floor();
    s.Fighter();
    s.Press("Defend");
    s.Steps(2);
    ASSERT_EQ(s.state(), U::DEFEND);
    const glm::vec3 at = s.position();
    s.Stick(-1.0f, 0.0f);
    // The stick is sent twice because the side the body turns to follows one event behind; the
    // first event alone would not turn it to Left.
    s.Stick(-1.0f, 0.0f);
    s.Steps(30);
    EXPECT_NEAR(glm::distance(s.position(), at), 0.0f, 1e-3f);
    EXPECT_NEAR(s.fighter->transform().forward().z, -1.0f, 1e-3f) << "turned to face Left (world -z forward)";
    EXPECT_TRUE(s.animator().GetBool("Defend"));

    s.Release("Defend");
    s.Steps(1);
    EXPECT_EQ(s.state(), U::IDLE);
    // No new stick event is sent: the value held during the guard must still be in force.
    s.Steps(10);
    EXPECT_GT(s.position().x, at.x + 0.2f) << "the held stick walks once the guard is down";
}

// PlayerCombat takes its side from the current stick event, while the movement and the animation
// bridge receive the side known before it. The first event therefore leaves them unset, and the
// second, still leaning to -1, passes Left on to them.
TEST_F(Movement, FacingFollowsTheStickOneEventLateAndIgnoresPureDepth) {
    Street s;
    s.Floor();
    s.Fighter();
    s.Stick(-1.0f, 0.0f);
    EXPECT_EQ(s.combat().currentDirection, DIRECTION::Left) << "the fighting side follows at once";
    EXPECT_EQ(s.movement().currentDirection, DIRECTION{0}) << "the turning side waits for the next event";
    s.Stick(-0.7f, 0.7f);
    EXPECT_EQ(s.movement().currentDirection, DIRECTION::Left);
    EXPECT_EQ(s.bridge().currentDirection, DIRECTION::Left);

    s.Stick(0.0f, 1.0f);
    EXPECT_EQ(s.combat().currentDirection, DIRECTION::Left) << "x = 0 leaves the facing";
    s.Stick(0.0f, -1.0f);
    EXPECT_EQ(s.movement().currentDirection, DIRECTION::Left);
    EXPECT_EQ(s.combat().currentDirection, DIRECTION::Left);
}

// The fighter starts out facing world +z, and Left is -z, so the turn is a half circle. In mode 3
// the same input leaves it facing +z.
TEST_F(Movement, TurningIsGradualOnTheGroundAndOffInModeThree) {
    Street s;
    s.Floor();
    s.Fighter();
    s.Stick(-1.0f, 0.0f);
    s.Stick(-1.0f, 0.0f);
    s.Steps(1);
    const glm::vec3 forward = s.fighter->transform().forward();
    // The angle from +z after one step equals rotationSpeed * 0.02, so the speed is in radians per
    // second. The clamp keeps acos defined when rounding pushes the component just past 1.
    EXPECT_NEAR(std::acos(glm::clamp(forward.z, -1.0f, 1.0f)), s.movement().rotationSpeed * 0.02f, 1e-3f);
    s.Steps(15);
    EXPECT_NEAR(s.fighter->transform().forward().z, -1.0f, 1e-4f);

    Street three(3);
    three.Floor();
    three.Fighter();
    three.Stick(-1.0f, 0.0f);
    three.Stick(-1.0f, 0.0f);
    three.Steps(15);
    EXPECT_NEAR(three.fighter->transform().forward().z, 1.0f, 1e-5f);
}

// The wall is centred at -2 and 0.4 thick, so its near face is at -1.8. Without it, 60 steps at
// walking pace alone would cover 3.6 units, well past that point.
TEST_F(Movement, AWallAheadStopsTheFighterInIdle) {
    Street s;
    s.Floor();
    s.Box("Wall", {-2.0f, 1.0f, 0.0f}, {0.4f, 2.0f, 4.0f});
    s.Fighter();
    s.Stick(1.0f, 0.0f);
    s.Press("Run");
    s.Steps(60);
    EXPECT_TRUE(s.movement().WallInFront());
    EXPECT_EQ(s.state(), U::IDLE);
    EXPECT_NEAR(s.body().velocity().x, 0.0f, 1e-4f);
    // The fighter's centre has to stay at least 0.3 from the face, which means x above -1.5.
    EXPECT_GT(s.position().x, -1.8f + 0.3f) << "stopped in front of the wall's face";

    s.Stick(-1.0f, 0.0f);
    s.Steps(10);
    EXPECT_FALSE(s.movement().WallInFront());
    EXPECT_GT(s.body().velocity().x, 2.5f) << "walking away is free";
}

TEST_F(Movement, AStickFrozenForAGrabHoldsTheFighter) {
    Street s;
    s.Floor();
    engine::GameObject& ring = s.world.CreateGameObject("Joy_Stick_Outer");
    ring.SetTag("JoyStick");
    // The joystick is built before the fighter because the combat component is expected to hold it
    // as soon as the fighter exists.
    UIJoystick& stick = ring.AddComponent<UIJoystick>();
    s.Fighter();
    ASSERT_EQ(s.combat().Joystick.get(), &ring);
    stick.Stop_JoyStick_During_Grab = true;
    s.Stick(1.0f, 0.0f);
    s.Steps(20);
    EXPECT_NEAR(s.position().x, 0.0f, 1e-3f);
    // Lifting the freeze is enough; the stick value given while frozen takes effect without a new
    // event.
    stick.Stop_JoyStick_During_Grab = false;
    s.Steps(10);
    EXPECT_LT(s.position().x, -0.3f);
}

// The movement and the combat component each have their own ground test, so both are asked, along
// with the flag and the animator parameter that are kept up to date from them. They must agree
// both standing and in the air.
TEST_F(Movement, TheGroundTestFeedsTheAnimatorAndTheCombatFlag) {
    Street s;
    s.Floor();
    s.Fighter();
    EXPECT_TRUE(s.movement().IsGrounded());
    EXPECT_TRUE(s.animator().GetBool("isGrounded"));
    EXPECT_TRUE(s.combat().isGrounded);
    EXPECT_TRUE(s.combat().IsGrounded());

    s.Press("Jump");
    s.Steps(15);
    EXPECT_FALSE(s.movement().IsGrounded());
    EXPECT_FALSE(s.animator().GetBool("isGrounded"));
    EXPECT_FALSE(s.combat().isGrounded);
    EXPECT_FALSE(s.combat().IsGrounded());

    // Only the "Environment" layer is ground for the combat ray.
    Street crate;
    // The crate's top lies at y = 0, right under the fighter's feet, so the layer is what makes
    // the combat ray pass over it.
    crate.Box("Crate", {0.0f, -0.5f, 0.0f}, {4.0f, 1.0f, 4.0f}, "Default");
    crate.Fighter();
    EXPECT_FALSE(crate.combat().IsGrounded());
}

TEST_F(Movement, DeathStopsTheFighterForGood) {
    Street s;
    s.Floor();
    s.Fighter();
    s.Stick(1.0f, 0.0f);
    s.Steps(10);
    // Death is sent as a message by name, as other components would announce it, and the movement
    // must pick it up itself.
    s.fighter->SendMessage("Death");
    s.Steps(1);
    EXPECT_TRUE(s.movement().isDead);
    EXPECT_NEAR(s.body().velocity().x, 0.0f, 1e-4f);
    const float x = s.position().x;
    // New input after death has to be ignored, both for walking and for jumping.
    s.Stick(-1.0f, 0.0f);
    s.Press("Jump");
    s.Steps(20);
    EXPECT_NEAR(s.position().x, x, 1e-3f);
    EXPECT_FALSE(s.movement().jumpInProgress);
}

TEST_F(Movement, MissingPartsAreLoggedAndPlayGoesOn) {
    Street s;
    s.Floor();
    // The fighter has nothing but the two scripts: no animator, state, body or collider.
    s.FighterFrom(R"({"name": "Bare", "tag": "Player", "layer": "Player",
                  "components": [{"type": "PlayerCombat"}, {"type": "PlayerMovement"}]})");
    // Each script reports its own missing parts, so the rigidbody appears twice in two spellings.
    // Lines are compared whole, and each must occur exactly once, which also rules out a report
    // repeated every step.
    for (const char* line : {"No player animator found inside Bare", "No playerState component found on Bare",
                             "No rigidbody component found on Bare", "No animator found inside Bare",
                             "No Rigidbody component found on Bare", "No UnitState component found on Bare",
                             "No Capsule Collider found on Bare"}) {
        EXPECT_EQ(std::count(engine::Log::Lines().begin(), engine::Log::Lines().end(), line), 1) << line;
    }
    // Every kind of input is sent so that the paths that use the missing parts are run. The combat
    // side can still follow the stick, as it needs none of them.
    s.Stick(1.0f, 0.0f);
    s.Press("Jump");
    s.Press("Run");
    s.Press("Defend");
    s.Steps(10);
    EXPECT_FALSE(s.movement().IsGrounded());
    EXPECT_FALSE(s.movement().WallInFront());
    EXPECT_EQ(s.combat().currentDirection, DIRECTION::Right);
}

}  // namespace
}  // namespace fighter_test
