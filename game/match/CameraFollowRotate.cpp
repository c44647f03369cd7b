/*
 * Holds this object at an offset from a target, and separately moves cam_obj toward a left or
 * right marker. Start takes the object tagged "Player" as target if there is one, and otherwise
 * keeps the target already set. The following is done in LateUpdate, after the frame's ordinary
 * updates have moved things.
 */
#include "game/match/CameraFollowRotate.h"

#include "engine/core/Schema.h"
#include "engine/time/Time.h"

ALLEY_TYPE(CameraFollowRotate)
void CameraFollowRotate::Describe(engine::Schema<CameraFollowRotate>& s) {
    s.field("target", &CameraFollowRotate::target)
        .field("offsetPosition", &CameraFollowRotate::offsetPosition)
        .field("offsetPositionSpace", &CameraFollowRotate::offsetPositionSpace)
        .field("lookAt", &CameraFollowRotate::lookAt)
        .field("cam_obj", &CameraFollowRotate::cam_obj)
        .field("left_obj", &CameraFollowRotate::left_obj)
        .field("right_obj", &CameraFollowRotate::right_obj)
        .field("speed", &CameraFollowRotate::speed, engine::NumberRange::AtLeast(0))
        .method("change_direction", &CameraFollowRotate::change_direction);
}

void CameraFollowRotate::Start() {
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) target = &player->transform();
    change_direction(-1);
}

void CameraFollowRotate::change_direction(int i) {
    // 1 picks left_obj and -1 picks right_obj; another number, or an unset reference, moves
    // nothing.
    engine::GameObject* towards = i == 1 ? left_obj.get() : i == -1 ? right_obj.get() : nullptr;
    if (!towards || !cam_obj) return;
    engine::Transform& cam = cam_obj->transform();
    // Each call covers one frame's share, so a full move takes repeated calls: speed 2 at 0.05
    // seconds gives 0.1, a tenth of the remaining way. The clamp prevents overshoot on a long
    // frame.
    const float t = glm::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    cam.SetPosition(glm::mix(cam.position(), towards->transform().position(), t));
}

void CameraFollowRotate::LateUpdate() {
    if (!target) return;
    // Self takes the offset through the target's transform, so it turns with the target; otherwise
    // it stays along the world axes.
    if (offsetPositionSpace == Space::Self) {
        transform().SetPosition(target->TransformPoint(offsetPosition));
    } else {
        transform().SetPosition(target->position() + offsetPosition);
    }
    // Comes after the move, so the view direction is worked out from the new position.
    if (lookAt) transform().LookAt(target->position());
}
