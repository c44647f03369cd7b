/*
 * Forwards each static call to the PhysicsWorld of the world that is current at that moment. No
 * world or result is kept here between calls, so once another world becomes current the next call
 * goes to that one.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// Collider::OnEnable reaches its simulation through Install as well, so queries see the one that
// the current world's colliders joined. It gives a reference, which leaves the callers below no
// null to handle.
PhysicsWorld& Current() { return PhysicsWorld::Install(World::Current()); }
}  // namespace

glm::vec3 Physics::gravity() { return Current().gravity(); }
// Changes the current world's simulation; a world made current later answers with its own gravity.
void Physics::SetGravity(const glm::vec3& g) { Current().SetGravity(g); }

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, uint32_t mask, QueryTriggers triggers) {
    return Current().OverlapBox(center, halfExtents, rotation, mask, triggers);
}

void Physics::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                 std::vector<Collider*>& results, uint32_t mask, QueryTriggers triggers) {
    // The caller's vector is handed on by reference, so one vector can serve many calls and keep
    // its storage.
    Current().OverlapBoxNonAlloc(center, halfExtents, rotation, results, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t mask,
                                              QueryTriggers triggers) {
    return Current().OverlapSphere(center, radius, mask, triggers);
}

bool Physics::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation, uint32_t mask,
                       QueryTriggers triggers) {
    return Current().CheckBox(center, halfExtents, rotation, mask, triggers);
}

bool Physics::CheckCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius, uint32_t mask,
                           QueryTriggers triggers) {
    return Current().CheckCapsule(p0, p1, radius, mask, triggers);
}

bool Physics::CheckSphere(const glm::vec3& center, float radius, uint32_t mask, QueryTriggers triggers) {
    return Current().CheckSphere(center, radius, mask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           uint32_t mask, QueryTriggers triggers) {
    return Current().Raycast(origin, direction, maxDistance, mask, triggers);
}

}  // namespace engine
