#pragma once
// The side-on fight camera rig: glides after the average position of the players along
// the street, snaps on its first frame, and holds still while the current play area
// says so. The main camera is its child, so shakes move inside the rig.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"

class CameraFollow : public engine::Behaviour {
    ALLEY_COMPONENT(CameraFollow, Behaviour)

public:
    std::vector<engine::Ref<engine::GameObject>> targets;
    glm::vec3 MiddlePosition{0.0f};
    float distanceToTarget = 10.0f;
    float heightOffset = -2.0f;
    float viewAngle = -6.0f;
    glm::vec3 AdditionalOffset{0.0f};
    bool FollowZAxis = false;
    float DampX = 3.0f;
    float DampY = 2.0f;
    float DampZ = 3.0f;
    bool UseWaveAreaCollider = false;
    engine::Ref<engine::BoxCollider> CurrentAreaCollider;
    bool firstFrameActive = false;
    engine::Ref<engine::GameObject> Player_Pos_For_Magic_Kick;

    // Collects every object tagged "Player" as a target.
    void UpdatePlayerTargets();

    void Start() override;
    // After animation, so the rig sees where the fighters ended the frame.
    void LateUpdate() override;

private:
    // False when no target exists any more (the rig then keeps its position).
    bool UpdateMiddlePosition();
};
