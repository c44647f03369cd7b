/*
 * Offers static members only, so a behaviour can query without holding a world or a simulation.
 * Queries share the defaults kAllLayers and QueryTriggers::Collide; as the mask comes before the
 * triggers, a caller that sets the triggers must give the mask too.
 */
#pragma once
// Physics: the queries and settings of the current world's simulation, for behaviours.
// See PhysicsWorld for what each query answers.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);

    // halfExtents reach from the centre to the faces: a box 2 wide takes 1. BoxCollider::size is
    // the full width, so halve it before passing it here.
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& rotation, uint32_t mask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    static void OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                   std::vector<Collider*>& results, uint32_t mask = kAllLayers,
                                   QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t mask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    static bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                         uint32_t mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    static bool CheckCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius, uint32_t mask = kAllLayers,
                             QueryTriggers triggers = QueryTriggers::Collide);
    static bool CheckSphere(const glm::vec3& center, float radius, uint32_t mask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Collide);
    // The distance comes before the mask. A layer mask passed third would convert silently to
    // float and be taken as the distance, so give kMaxRaycastDistance first when only the mask
    // matters.
    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = kMaxRaycastDistance, uint32_t mask = kAllLayers,
                                             QueryTriggers triggers = QueryTriggers::Collide);

    // May stand below its use in Raycast, because default arguments are resolved with the whole
    // class known.
    static constexpr float kMaxRaycastDistance = 1e5f;
};

}  // namespace engine
