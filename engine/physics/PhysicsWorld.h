#pragma once
// PhysicsWorld: the Bullet simulation of one engine World. It steps once per fixed step
// (one internal step of exactly that length, no interpolation), writes body poses back to
// transforms and sends contact and trigger callbacks. Before every step and query it
// catches up with transform writes, so a moved object is where the query looks.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btEmptyShape;
class btTransform;

namespace engine {

class Collider;
class ContactTracker;
class GameObject;
class Rigidbody;
class World;

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, made and hooked into its fixed step on first call; lives as
    // long as the world. Colliders and bodies call it when they join.
    static PhysicsWorld& Install(World& world);
    static PhysicsWorld* Find(const World& world);

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& g);

    // One simulation step of this length, then poses back to transforms, then callbacks.
    void Step(float seconds);
    // Applies transform writes, field changes and joins to the simulation.
    void Sync();

    // Queries over a layer mask (bit n = layer n), all seeing the current transforms.
    // Touching counts as overlapping.
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                      uint32_t mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // The same into a caller's list (cleared first), so steady play allocates nothing.
    void OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                            std::vector<Collider*>& results, uint32_t mask = kAllLayers,
                            QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                  uint32_t mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // A capsule whose cap centres are p0 and p1.
    bool CheckCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius, uint32_t mask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
    bool CheckSphere(const glm::vec3& center, float radius, uint32_t mask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest hit along the ray; colliders that hold the origin are not hit.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      uint32_t mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

    // Tests and benchmarks: how many collision objects Bullet holds.
    int objectCount() const;

    // A layer number outside 0-31 (an unknown name gives -1) is treated as layer 0.
    static int UsableLayer(int layer);

private:
    friend class Collider;
    friend class Rigidbody;

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);

    Rigidbody* BodyFor(const Collider& c) const;
    void Detach(Collider& c);
    void Attach(Collider& c, Rigidbody* rb);
    void Place(Collider& c);
    void SyncCollider(Collider& c);
    void RemoveBody(Rigidbody& rb);
    void BuildBody(Rigidbody& rb);
    void ApplySettings(Rigidbody& rb);
    void SyncBody(Rigidbody& rb);
    void WriteBack();
    void Overlap(const btCollisionShape& shape, const btTransform& pose, uint32_t mask, QueryTriggers triggers,
                 std::vector<Collider*>* results, bool* any);
    static void WarnIfNoLayer(const GameObject& go);
    int GroupOf(int layer) const;
    int MaskOf(int layer) const;

    World& world_;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btEmptyShape> emptyShape_;        // bodies with no solid collider
    std::unique_ptr<btCollisionObject> probe_;        // the volume of the current query
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    uint32_t collides_[32] = {};                      // layers each layer collides with
    bool structureChanged_ = true;                    // a body joined or left: re-home colliders
};

}  // namespace engine
