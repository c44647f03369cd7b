/*
 * Moves a camera rig after the average position of its targets. Start collects the players and
 * asks for a snap; each LateUpdate then finds the middle point, works out the next position with
 * its own damping per axis, and applies it unless the play area holds the camera. The target list
 * is not refreshed by itself, so UpdatePlayerTargets has to be called when players are added.
 */
#include "game/effects/CameraFollow.h"

#include "engine/core/Schema.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

ALLEY_TYPE(CameraFollow)
void CameraFollow::Describe(engine::Schema<CameraFollow>& s) {
    s.field("targets", &CameraFollow::targets)
        .field("MiddlePosition", &CameraFollow::MiddlePosition)
        .field("distanceToTarget", &CameraFollow::distanceToTarget, engine::NumberRange::AtLeast(0))
        .field("heightOffset", &CameraFollow::heightOffset)
        .field("viewAngle", &CameraFollow::viewAngle)
        .field("AdditionalOffset", &CameraFollow::AdditionalOffset)
        .field("FollowZAxis", &CameraFollow::FollowZAxis)
        .field("DampX", &CameraFollow::DampX, engine::NumberRange::AtLeast(0))
        .field("DampY", &CameraFollow::DampY, engine::NumberRange::AtLeast(0))
        .field("DampZ", &CameraFollow::DampZ, engine::NumberRange::AtLeast(0))
        .field("UseWaveAreaCollider", &CameraFollow::UseWaveAreaCollider)
        .field("CurrentAreaCollider", &CameraFollow::CurrentAreaCollider)
        .field("firstFrameActive", &CameraFollow::firstFrameActive)
        .field("Player_Pos_For_Magic_Kick", &CameraFollow::Player_Pos_For_Magic_Kick)
        .method("UpdatePlayerTargets", &CameraFollow::UpdatePlayerTargets);
}

namespace {
// The clamp keeps a long frame from overshooting: a damping of 3 over 0.5 seconds gives 1.5, which
// lands on the target instead of beyond it.
float Lerp(float a, float b, float t) { return a + (b - a) * glm::clamp(t, 0.0f, 1.0f); }
}  // namespace

void CameraFollow::UpdatePlayerTargets() {
    targets.clear();
    for (engine::GameObject* player : engine::GameObject::FindGameObjectsWithTag("Player")) targets.emplace_back(player);
}

void CameraFollow::Start() {
    UpdatePlayerTargets();
    // Makes the next placement a jump, so the rig does not glide in from where the scene put it.
    firstFrameActive = true;
}

bool CameraFollow::UpdateMiddlePosition() {
    MiddlePosition = glm::vec3(0.0f);
    if (targets.size() == 1) {
        if (targets.front()) MiddlePosition = targets.front()->transform().position();
        return true;
    }
    int count = 0;
    for (const auto& target : targets) {
        // Destroyed targets are left out of both the sum and the count, so the average covers the
        // living ones.
        if (!target) continue;
        MiddlePosition += target->transform().position();
        ++count;
    }
    if (count == 0) return false;
    MiddlePosition /= static_cast<float>(count);
    return true;
}

void CameraFollow::LateUpdate() {
    if (targets.empty()) return;
    if (UpdateMiddlePosition()) {
        const glm::vec3& m = MiddlePosition;
        const float dt = engine::Time::deltaTime();
        // Glide the followed point, not the offset one: gliding from the offset position
        // would add the offset again every frame and the rig would drift away.
        const glm::vec3 p = transform().position() - AdditionalOffset;
        glm::vec3 next;
        if (firstFrameActive) {
            // heightOffset is subtracted: at -2 the rig sits 2 above the middle point. Without
            // FollowZAxis, distanceToTarget is itself the world z rather than a distance from the
            // players.
            next = {m.x, m.y - heightOffset, FollowZAxis ? m.z + distanceToTarget : distanceToTarget};
            firstFrameActive = false;
        } else {
            // With DampX 3 and a frame of 0.02 seconds, 6% of the remaining gap is closed.
            next.x = Lerp(p.x, m.x, DampX * dt);
            next.y = Lerp(p.y, m.y - heightOffset, DampY * dt);
            next.z = FollowZAxis ? Lerp(p.z, m.z + distanceToTarget, DampZ * dt) : distanceToTarget;
        }
        // A hold needs its collider; once that is gone the flag is cleared and the rig follows
        // again.
        if (!CurrentAreaCollider) UseWaveAreaCollider = false;
        if (!UseWaveAreaCollider) transform().SetPosition(next + AdditionalOffset);
    }
    // A half turn about the vertical, tilted by viewAngle: the camera looks along -z at
    // the street, slightly down.
    transform().SetRotation(glm::normalize(glm::quat(0.0f, 0.0f, 180.0f, viewAngle)));
}
