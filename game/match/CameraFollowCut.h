#pragma once
// A cutscene camera: each physics step it closes a fixed fraction of the way to its
// target plus an offset, then looks at the target.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CameraFollowCut : public engine::Behaviour {
    ALLEY_COMPONENT(CameraFollowCut, Behaviour)

public:
    engine::Ref<engine::Transform> target;
    float smoothSpeed = 0.125f;
    glm::vec3 offset{0.0f};

    void FixedUpdate() override;
};
