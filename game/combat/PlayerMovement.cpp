/*
 * Turns stick and button events into the fighter's velocity, jumps and facing. The event handlers
 * only record what is wanted (stick vector, jump flag, RUN state), and FixedUpdate acts on it,
 * taking one path per physics step: turning in defence, take-off, landing, or ground or air
 * movement. The unit state is shared with PlayerCombat: in a state outside MovementStates, or
 * after death, the step does nothing and leaves the body's velocity to others. Start must run
 * first, as it finds missing parts and sets the depth band that HoldInBand enforces.
 */
#include "game/combat/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Schema.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/combat/IGrabStick.h"
#include "game/combat/InputManager.h"
#include "game/combat/PlayerCombat.h"
#include "game/combat/UnitAnimator.h"
#include "game/combat/UnitState.h"
#include "game/effects/GlobalAudioPlayer.h"
#include "game/progression/game_data.h"

using U = UNITSTATE;

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Turns a direction towards another by at most maxRadians; opposite directions turn
// about the vertical, as a fighter does.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians) {
    const float lengthA = glm::length(current);
    const float lengthB = glm::length(target);
    // A vector without length has no direction to turn from or to, and dividing by it would give
    // invalid numbers.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return target;
    const glm::vec3 a = current / lengthA;
    const glm::vec3 b = target / lengthB;
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos returns
    // NaN; the clamp prevents that.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians) return b;
    glm::vec3 axis = glm::cross(a, b);
    // Opposite vectors have a zero cross product, which cannot be normalized into an axis.
    if (glm::dot(axis, axis) < 1e-10f) axis = kUp;
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * a;
}

float BandHalfWidth(const std::vector<float>& bands, GameMode mode) {
    if (bands.empty()) return 0.0f;
    const int number = static_cast<int>(mode);
    const std::size_t last = bands.size() - 1;
    // Modes count from 1 and entries from 0. With the default bands 1, 2.5 and 4, mode 2 takes
    // 2.5, while mode 7 or mode 0 takes the last entry, 4.
    return bands[number >= 1 ? std::min(static_cast<std::size_t>(number - 1), last) : last];
}
}  // namespace

ALLEY_TYPE(PlayerMovement)
void PlayerMovement::Describe(engine::Schema<PlayerMovement>& s) {
    using P = PlayerMovement;
    // Z_AxisMaxMovement is listed here, but Start overwrites it from DepthBandPerMode, so a value
    // set earlier does not last.
    s.field("CanMovePlayer", &P::CanMovePlayer)
        .field("Z_AxisMaxMovement", &P::Z_AxisMaxMovement, engine::NumberRange::AtLeast(0))
        .field("DepthBandPerMode", &P::DepthBandPerMode, engine::NumberRange::AtLeast(0))
        .field("animator", &P::animator)
        .field("rb", &P::rb)
        .field("playerState", &P::playerState)
        .field("capsule", &P::capsule)
        .field("walkSpeed", &P::walkSpeed, engine::NumberRange::AtLeast(0))
        .field("runSpeed", &P::runSpeed, engine::NumberRange::AtLeast(0))
        .field("ZSpeed", &P::ZSpeed, engine::NumberRange::AtLeast(0))
        .field("JumpForce", &P::JumpForce, engine::NumberRange::AtLeast(0))
        .field("AllowDepthJumping", &P::AllowDepthJumping)
        .field("AirAcceleration", &P::AirAcceleration, engine::NumberRange::AtLeast(0))
        .field("AirMaxSpeed", &P::AirMaxSpeed, engine::NumberRange::AtLeast(0))
        .field("rotationSpeed", &P::rotationSpeed, engine::NumberRange::AtLeast(0))
        .field("jumpRotationSpeed", &P::jumpRotationSpeed, engine::NumberRange::AtLeast(0))
        .field("lookAheadDistance", &P::lookAheadDistance, engine::NumberRange::AtLeast(0))
        .field("landRecoveryTime", &P::landRecoveryTime, engine::NumberRange::AtLeast(0))
        .field("landTime", &P::landTime, engine::NumberRange::AtLeast(0))
        .field("CollisionLayer", &P::CollisionLayer)
        .field("jumpUpVoice", &P::jumpUpVoice)
        .field("jumpLandVoice", &P::jumpLandVoice)
        .field("currentDirection", &P::currentDirection)
        .field("inputDirection", &P::inputDirection, engine::NumberRange::Between(-1, 1))
        .field("jumpInProgress", &P::jumpInProgress)
        .field("isDead", &P::isDead)
        .field("JumpNextFixedUpdate", &P::JumpNextFixedUpdate)
        .field("jumpDownwardsForce", &P::jumpDownwardsForce)
        .field("MovementStates", &P::MovementStates);
    s.method("Death", &P::Death);
}

void PlayerMovement::OnEnable() {
    // The handlers capture this and are registered under it, so OnDisable has to remove both
    // before the component goes away.
    InputManager::onInputEvent.Subscribe(this, [this](const std::string& action, BUTTONSTATE state) { OnInputEvent(action, state); });
    InputManager::onDirectionInputEvent.Subscribe(this, [this](glm::vec2 dir, bool doubleTap) { OnDirectionInputEvent(dir, doubleTap); });
}

void PlayerMovement::OnDisable() {
    InputManager::onInputEvent.Unsubscribe(this);
    InputManager::onDirectionInputEvent.Unsubscribe(this);
}

void PlayerMovement::Start() {
    engine::GameObject& self = gameObject();
    // Only empty references are filled, so parts set beforehand win. A missing part is logged and
    // play goes on, which is why the other methods check each reference before using it.
    if (!animator) animator = self.GetComponentInChildren<UnitAnimator>();
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!playerState) playerState = GetComponent<UnitState>();
    if (!capsule) capsule = GetComponent<engine::CapsuleCollider>();
    if (!animator) engine::Log::Info("No animator found inside " + self.name);
    if (!rb) engine::Log::Info("No Rigidbody component found on " + self.name);
    if (!playerState) engine::Log::Info("No UnitState component found on " + self.name);
    if (!capsule) engine::Log::Info("No Capsule Collider found on " + self.name);
    Z_AxisMaxMovement = BandHalfWidth(DepthBandPerMode, game_data::CurrentMode());
}

void PlayerMovement::OnDirectionInputEvent(glm::vec2 dir, bool doubleTapActive) {
    if (!InMovementState() || isDead) return;
    // The turn follows the previous vector, so it trails the stick by one event. The
    // bridge is not told: the combat side has already given it the new facing, and the
    // stale one would sign the next push backwards.
    if (inputDirection.x != 0.0f) currentDirection = inputDirection.x > 0.0f ? DIRECTION::Right : DIRECTION::Left;
    inputDirection = dir;
    // A double tap purely in depth does not start a run; it needs a sideways part.
    if (doubleTapActive && IsGrounded() && dir.x != 0.0f) SetState(U::RUN);
}

void PlayerMovement::OnInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    if (!InMovementState() || isDead) return;
    if (action == "Jump" && buttonState == BUTTONSTATE::PRESS && IsGrounded() && State() != U::JUMPING) {
        // Only a flag is set: the velocity changes in the next physics step, and several presses
        // before that step still make one jump.
        JumpNextFixedUpdate = true;
    } else if (action == "Run") {
        SetState(U::RUN);
    }
}

void PlayerMovement::SetDirection(DIRECTION d) {
    currentDirection = d;
    // Unlike the stick handler, this also tells the bridge, so the sign of later pushes agrees
    // with the new facing.
    if (UnitAnimator* a = animator.get()) a->SetDirection(d);
}

void PlayerMovement::Death() {
    // Both input handlers and FixedUpdate return on this flag, so the zero velocity below is the
    // last one this component writes.
    isDead = true;
    if (engine::Rigidbody* body = rb.get()) body->SetVelocity(glm::vec3(0.0f));
}

void PlayerMovement::FixedUpdate() {
    if (!InMovementState() || isDead) return;
    if (State() == U::DEFEND) {
        TurnToCurrentDirection();
        return;
    }
    if (JumpNextFixedUpdate) {
        // The return matters: TakeOff sets jumpInProgress while the feet are still on the ground,
        // and the check below would land the fighter in the same step.
        TakeOff();
        return;
    }
    // One step after take-off the feet must be more than 0.1 up, the reach of IsGrounded, or the
    // jump ends here. The default JumpForce of 8 rises about 0.16 in a 0.02 second step.
    if (jumpInProgress && IsGrounded()) {
        Land();
        return;
    }
    // LAND lasts until more than landRecoveryTime has passed, and MoveGrounded refuses to move
    // during it. Once the state is IDLE again, walking can start in this same step.
    if (State() == U::LAND && engine::Time::time() - landTime > landRecoveryTime) SetState(U::IDLE);
    const bool grounded = IsGrounded();
    SetBool("isGrounded", grounded);
    if (grounded) {
        SetBool("Falling", false);
        // Blocks walking and turning only; take-off, landing and air movement do not depend on
        // CanMovePlayer.
        if (!CanMovePlayer) return;
        MoveGrounded();
    } else {
        MoveAirborne();
    }
    if (CanMovePlayer) TurnToCurrentDirection();
}

void PlayerMovement::TakeOff() {
    SetState(U::JUMPING);
    jumpInProgress = true;
    JumpNextFixedUpdate = false;
    // Sideways and depth speed are dropped, so even a running jump starts straight up and gains
    // its sideways speed in MoveAirborne.
    if (engine::Rigidbody* body = rb.get()) body->SetVelocity({0.0f, JumpForce, 0.0f});
    SetBool("JumpInProgress", true);
    SetBool("Run", false);
    if (UnitAnimator* a = animator.get()) {
        a->SetAnimatorTrigger("JumpUp");
        a->ShowDustEffectJump();
    }
    if (!jumpUpVoice.empty()) GlobalAudioPlayer::PlaySFXAtPosition(jumpUpVoice, transform().position());
}

void PlayerMovement::Land() {
    jumpInProgress = false;
    SetState(U::LAND);
    if (engine::Rigidbody* body = rb.get()) body->SetVelocity(glm::vec3(0.0f));
    // Starts the recovery time that FixedUpdate measures before it leaves LAND.
    landTime = engine::Time::time();
    SetFloat("MovementSpeed", 0.0f);
    SetBool("JumpInProgress", false);
    SetBool("JumpKickActive", false);
    SetBool("Falling", false);
    if (UnitAnimator* a = animator.get()) a->ShowDustEffectLand();
    GlobalAudioPlayer::PlaySFXAtPosition("FootStep", transform().position());
    if (!jumpLandVoice.empty()) GlobalAudioPlayer::PlaySFXAtPosition(jumpLandVoice, transform().position());
}

void PlayerMovement::MoveGrounded() {
    engine::Rigidbody* body = rb.get();
    if (!body || State() == U::LAND || StickFrozen()) return;
    const float x = inputDirection.x;
    const float y = inputDirection.y;
    // The branches below overwrite the whole velocity, so the current fall speed plus one step of
    // gravity is carried over in vy.
    const float vy = body->velocity().y + engine::Physics::gravity().y * engine::Time::fixedDeltaTime();
    const float s = State() == U::RUN ? runSpeed : walkSpeed;
    const float z = transform().position().z;
    const float Z = Z_AxisMaxMovement;
    glm::vec3 free, street, depth;
    // Boxing swaps the axes: the stick's x drives world z and its y drives world x. Otherwise x
    // drives world x and y drives world z, both with the sign reversed.
    if (game_data::InMode(GameMode::Boxing)) {
        free = {-y * ZSpeed, vy, s * x};
        street = {0.0f, vy, s * x};
        depth = {-y * ZSpeed, vy, 0.0f};
    } else {
        free = {-s * x, vy, -y * ZSpeed};
        street = {-s * x, vy, 0.0f};
        depth = {0.0f, vy, -y * ZSpeed};
    }

    if (x * x + y * y > 0.0f && !WallInFront()) {
        // Beyond an edge the street part still moves; pushing back in moves in depth only.
        glm::vec3 v = free;
        // Outside Boxing, positive y lowers z, so at this edge it points back in. Walking with the
        // default speeds and a stick of (1, 1), the fighter gets only the depth speed of -1.5;
        // with (1, -1) it gets only the street speed of -3.
        if (z >= Z) {
            v = y > 0.0f ? depth : street;
        } else if (z <= -Z) {
            v = y < 0.0f ? depth : street;
        }
        v = HoldInBand(v);
        body->SetVelocity(v);
        // Ground speed only: held against an edge, the fighter stands rather than walks.
        SetFloat("MovementSpeed", glm::length(glm::vec2(v.x, v.z)));
    } else {
        // A centred stick or a wall ahead stops the fighter but lets it fall. Setting IDLE here is
        // also what ends a run when the stick is let go.
        body->SetVelocity({0.0f, vy, 0.0f});
        SetFloat("MovementSpeed", 0.0f);
        SetState(U::IDLE);
    }
    SetBool("Run", State() == U::RUN);
}

void PlayerMovement::MoveAirborne() {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const glm::vec3 v = body->velocity();
    // The threshold lies just above zero, so the falling pose begins around the top of the jump.
    if (v.y < 0.1f && State() != U::KNOCKDOWN) SetBool("Falling", true);
    if (WallInFront()) return;
    // Rounds half to even, so a stick at exactly ±0.5 gives no air control.
    const float k = std::clamp(std::nearbyint(-inputDirection.x), -1.0f, 1.0f);
    // With the default values and a 0.02 second step, each step adds 0.18, so full air speed takes
    // 17 steps from rest. With the stick centred k is 0 and the speed is kept.
    const float vx = std::clamp(v.x + AirMaxSpeed * k * engine::Time::fixedDeltaTime() * AirAcceleration, -AirMaxSpeed, AirMaxSpeed);
    // Applied per physics step and not scaled by time: at 50 steps a second, 0.3 adds 15 units per
    // second of fall speed each second. Changing the step length changes the fall.
    const float down = v.y <= 0.0f ? jumpDownwardsForce : 0.0f;
    body->SetVelocity(HoldInBand({vx, v.y - down, AllowDepthJumping ? -inputDirection.y * ZSpeed : 0.0f}));
}

glm::vec3 PlayerMovement::HoldInBand(glm::vec3 v) const {
    // No step ends beyond an edge it started inside of, and none goes further out from
    // beyond one; a fighter found outside can always come back in.
    const float z = transform().position().z;
    const float Z = Z_AxisMaxMovement;
    const float dt = engine::Time::fixedDeltaTime();
    // With Z = 2.5, z = 2.49 and a 0.02 second step, the upper limit is 0.5, so a speed of 1.5 is
    // cut to 0.5 and the step ends on the edge. At z = 2.7 the upper limit is 0 while the way back
    // in stays open. Taking min and max with zero also keeps the lower limit from passing the
    // upper one, as std::clamp requires.
    v.z = std::clamp(v.z, std::min(0.0f, (-Z - z) / dt), std::max(0.0f, (Z - z) / dt));
    return v;
}

void PlayerMovement::TurnToCurrentDirection() {
    // The direction can hold a value other than these two, and then there is no side to turn to.
    if (currentDirection != DIRECTION::Left && currentDirection != DIRECTION::Right) return;
    if (game_data::InMode(GameMode::Boxing)) return;
    const float rate = jumpInProgress ? jumpRotationSpeed : rotationSpeed;
    const glm::vec3 facing(0.0f, 0.0f, -static_cast<float>(Sign(currentDirection)));
    // At the default rate of 15 and a 0.02 second step, a turn covers 0.3 radians per step, so a
    // full about-face takes 11 steps; at the jump rate of 30 it takes 6.
    transform().LookAlong(RotateTowards(transform().forward(), facing, rate * engine::Time::fixedDeltaTime()));
}

bool PlayerMovement::IsGrounded() const {
    const engine::CapsuleCollider* c = capsule.get();
    if (!c) return false;
    const glm::vec3 p = transform().position();
    // The lower sphere's centre sits 0.1 less than its radius above the feet, so the capsule
    // reaches 0.1 below them and standing contact is found reliably. Without a capsule the fighter
    // counts as airborne.
    return engine::Physics::CheckCapsule(p + c->center, p + kUp * (c->radius - 0.1f), c->radius, CollisionLayer.value);
}

bool PlayerMovement::WallInFront() const {
    const engine::CapsuleCollider* c = capsule.get();
    if (!c) return false;
    const glm::vec3 ahead = glm::vec3(inputDirection.x, 0.0f, inputDirection.y) * lookAheadDistance;
    // The stick offset is subtracted because world movement runs against the stick's signs. The
    // sphere is raised so its lowest point is 0.1 above the feet, which keeps level floor from
    // counting as a wall.
    const glm::vec3 centre = transform().position() + kUp * (c->radius + 0.1f) - ahead;
    return engine::Physics::CheckSphere(centre, c->radius, CollisionLayer.value);
}

bool PlayerMovement::StickFrozen() const {
    // The stick is reached through PlayerCombat; if any link in that chain is missing, movement is
    // not frozen.
    const PlayerCombat* combat = GetComponent<PlayerCombat>();
    const engine::GameObject* stick = combat ? combat->Joystick.get() : nullptr;
    const IGrabStick* joystick = stick ? stick->GetComponent<IGrabStick>() : nullptr;
    return joystick && joystick->StoppedForGrab();
}

// Without a UnitState the fighter counts as idle, and since SetState then does nothing, it can
// walk but never enters RUN or LAND.
UNITSTATE PlayerMovement::State() const { return playerState ? playerState->currentState : U::IDLE; }

void PlayerMovement::SetState(UNITSTATE state) {
    if (UnitState* s = playerState.get()) s->SetState(state);
}

bool PlayerMovement::InMovementState() const {
    // This list decides who controls the body. HIT, KNOCKDOWN and STANDUP are absent by default,
    // so PlayerCombat's pushes and knock-down flight are not overwritten; adding one of them would
    // make both sides write the velocity.
    return std::find(MovementStates.begin(), MovementStates.end(), State()) != MovementStates.end();
}

void PlayerMovement::SetBool(const char* name, bool value) {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorBool(name, value);
}

void PlayerMovement::SetFloat(const char* name, float value) {
    if (UnitAnimator* a = animator.get()) a->SetAnimatorFloat(name, value);
}
