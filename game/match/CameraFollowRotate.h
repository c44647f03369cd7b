#pragma once
// A follower at a fixed offset from its target (in the target's own space or in world
// space) that keeps looking at it; change_direction nudges a camera object towards one
// of two side markers.
#include <array>
#include <glm/glm.hpp>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

enum class Space { World = 0, Self = 1 };

inline constexpr auto EnumEntries(Space) {
    return std::array{std::pair{"World", Space::World}, std::pair{"Self", Space::Self}};
}

class CameraFollowRotate : public engine::Behaviour {
    ALLEY_COMPONENT(CameraFollowRotate, Behaviour)

public:
    engine::Ref<engine::Transform> target;
    glm::vec3 offsetPosition{0.0f};
    Space offsetPositionSpace = Space::Self;
    bool lookAt = true;
    engine::Ref<engine::GameObject> cam_obj;
    engine::Ref<engine::GameObject> left_obj;
    engine::Ref<engine::GameObject> right_obj;
    float speed = 0.1f;

    // 1 steps cam_obj towards left_obj, -1 towards right_obj; anything else does nothing.
    void change_direction(int i);

    void Start() override;
    void LateUpdate() override;
};
