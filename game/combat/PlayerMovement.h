#pragma once
// The player fighter on foot and in the air: stick direction to velocity along the street
// and in depth, the depth band of the game mode, walls, the jump from take-off to landing
// recovery, and the smooth turn towards the facing. All movement happens in the physics
// step; it writes the animator parameters the rest of the fighter reads.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/LayerMask.h"
#include "game/combat/UnitEnums.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

class UnitAnimator;
class UnitState;
enum class BUTTONSTATE : int;

class PlayerMovement : public engine::Behaviour {
    ALLEY_COMPONENT(PlayerMovement, Behaviour)

public:
    bool CanMovePlayer = true;
    float Z_AxisMaxMovement = 0.0f;
    // Half width of the depth band per game mode, the first mode first; any other mode
    // takes the last entry.
    std::vector<float> DepthBandPerMode{1.0f, 2.5f, 4.0f};
    engine::Ref<UnitAnimator> animator;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<UnitState> playerState;
    engine::Ref<engine::CapsuleCollider> capsule;
    float walkSpeed = 3.0f;
    float runSpeed = 6.0f;
    float ZSpeed = 1.5f;
    float JumpForce = 8.0f;
    bool AllowDepthJumping = false;
    float AirAcceleration = 3.0f;
    float AirMaxSpeed = 3.0f;
    float rotationSpeed = 15.0f;
    float jumpRotationSpeed = 30.0f;
    float lookAheadDistance = 0.2f;
    float landRecoveryTime = 0.1f;
    float landTime = 0.0f;
    LayerMask CollisionLayer;
    std::string jumpUpVoice;
    std::string jumpLandVoice;
    DIRECTION currentDirection = DIRECTION{0};
    glm::vec2 inputDirection{0.0f};
    bool jumpInProgress = false;
    bool isDead = false;
    bool JumpNextFixedUpdate = false;
    float jumpDownwardsForce = 0.3f;
    std::vector<UNITSTATE> MovementStates{UNITSTATE::IDLE,     UNITSTATE::WALK, UNITSTATE::RUN,   UNITSTATE::JUMPING,
                                          UNITSTATE::JUMPKICK, UNITSTATE::LAND, UNITSTATE::DEFEND};


    // Subscribes to / leaves the input hub's two events.
    void OnEnable() override;
    void OnDisable() override;
    // Finds the fighter's parts not set in the scene and sets the depth band.
    void Start() override;
    // Jump, landing, ground and air movement, turning.
    void FixedUpdate() override;

    void OnDirectionInputEvent(glm::vec2 dir, bool doubleTapActive);
    void OnInputEvent(const std::string& action, BUTTONSTATE buttonState);
    void SetDirection(DIRECTION d);
    DIRECTION getCurrentDirection() const { return currentDirection; }
    void CancelJump() { jumpInProgress = false; }
    void Death();
    bool IsGrounded() const;
    bool WallInFront() const;

private:
    UNITSTATE State() const;
    void SetState(UNITSTATE state);
    bool InMovementState() const;
    // The on-screen stick held still while the player grabs an enemy.
    bool StickFrozen() const;
    void TakeOff();
    void Land();
    void MoveGrounded();
    void MoveAirborne();
    // The velocity with its depth part limited to what keeps the fighter in the band.
    glm::vec3 HoldInBand(glm::vec3 v) const;
    void TurnToCurrentDirection();
    void SetBool(const char* name, bool value);
    void SetFloat(const char* name, float value);
};
