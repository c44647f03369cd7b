#pragma once
// The ring's camera rig: the fight runs along world z, so the rig stands off the ring on
// its +x side, looks back along -x, slightly down, and glides along z after the middle of
// the fighters (the "Player" and the "Enemy" objects), never past the ring's ends. It
// snaps into place on its first frame. The main camera is its child, so shakes move
// inside the rig.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class RingCamera : public engine::Behaviour {
    ALLEY_COMPONENT(RingCamera, Behaviour)

public:
    // The ring's centre on the canvas; unset: the rig's own start position.
    engine::Ref<engine::Transform> ringCentre;
    float distance = 8.0f;
    float height = 2.2f;
    // Degrees the view tilts down.
    float tilt = 8.0f;
    // How far from the centre along z the view may follow.
    float followRange = 2.5f;
    float damp = 3.0f;

    void Start() override;
    void LateUpdate() override;

private:
    // The z the view wants: the middle of the fighters, within the follow range.
    float WantedZ(const glm::vec3& centre) const;

    glm::vec3 startCentre_{0.0f};
    bool snapped_ = false;
};
