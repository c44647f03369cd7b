/*
 * Keeps a Bullet simulation in step with the scene's transforms and component fields. Colliders
 * and bodies sit in flat lists; Sync compares their stored stamps and built values with the
 * current ones, then moves or rebuilds what differs. Step syncs, simulates, writes dynamic poses
 * back and updates contacts, while queries sync first and then test a temporary shape or ray.
 * Colliders own their shapes, so a Bullet object using a shape has to go before the shape does.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderLookup.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
std::vector<PhysicsWorld*>& Installed() {
    static std::vector<PhysicsWorld*> installed;
    return installed;
}

// Bullet takes a mass of zero as immovable, so dynamic bodies are held at or above this.
constexpr float kMinMass = 1e-4f;

glm::vec3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// The volume of the shape's bounding box in its own frame, used as a weight in BuildBody. The
// floor gives even a flat shape some weight.
float ShapeVolume(const btCollisionShape& shape) {
    btVector3 lo;
    btVector3 hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 d = hi - lo;
    return std::max(d.x() * d.y() * d.z(), 1e-9f);
}

// Drag is a share of the speed lost per second (v *= 1 / (1 + drag * dt) each step);
// Bullet's damping d scales the speed by (1 - d)^dt.
float Damping(float drag, float step) {
    if (drag <= 0.0f || step <= 0.0f) return 0.0f;
    // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and step 0.02, 1.02^-50 is about
    // 0.3715, so d is about 0.6285 and one step divides the speed by 1.02.
    return std::clamp(1.0f - std::pow(1.0f + drag * step, -1.0f / step), 0.0f, 1.0f);
}

// Packs the six flags into one number, 0 to 63, so ApplySettings can spot a change with one
// comparison and ~0u can mean "not applied yet".
unsigned FreezeBits(const Rigidbody& rb) {
    return (rb.freezePositionX ? 1u : 0u) | (rb.freezePositionY ? 2u : 0u) | (rb.freezePositionZ ? 4u : 0u) |
           (rb.freezeRotationX ? 8u : 0u) | (rb.freezeRotationY ? 16u : 0u) | (rb.freezeRotationZ ? 32u : 0u);
}

bool NearlyIdentity(const glm::quat& q) { return std::abs(std::abs(q.w) - 1.0f) < 1e-6f; }

// The turn that takes +y onto a unit direction.
glm::quat FromUp(const glm::vec3& direction) {
    const float d = direction.y;
    if (d > 0.999999f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Straight down, the cross product and 1 + d both vanish and cannot be normalised, so a half
    // turn about x is used.
    if (d < -0.999999f) return glm::quat(0.0f, 1.0f, 0.0f, 0.0f);
    // (1 + dot, cross) is the shortest turn before normalising. For +x, d is 0 and the axis is (0,
    // 0, -1): -90 degrees about z.
    const glm::vec3 axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), direction);
    return glm::normalize(glm::quat(1.0f + d, axis.x, axis.y, axis.z));
}

// A box probe with sharp corners: Bullet rounds a box's corners by its margin.
btBoxShape BoxProbe(const glm::vec3& halfExtents) {
    btBoxShape box(ToBt(glm::abs(halfExtents)));
    box.setMargin(0.0f);
    return box;
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    // Bullet keeps raw pointers to these parts, so each is made before what uses it, and the
    // members' declaration order destroys the dynamics world before them.
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get());
    dynamics_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Static volumes are refreshed when their transforms change, not every step.
    dynamics_->setForceUpdateAllAabbs(false);
    emptyShape_ = std::make_unique<btEmptyShape>();
    probe_ = std::make_unique<btCollisionObject>();
    contacts_ = std::make_unique<ContactTracker>();
    for (int a = 0; a < 32; ++a) {
        for (int b = 0; b < 32; ++b) {
            if (Layers::Collide(a, b)) collides_[a] |= 1u << b;
        }
    }
    Installed().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders go first, as Detach may still need their bodies. Bullet must let go of every
    // object here: the components own them and live on with a null physics_.
    for (Collider* c : colliders_) {
        Detach(*c);
        c->physics_ = nullptr;
    }
    for (Rigidbody* rb : bodies_) {
        RemoveBody(*rb);
        rb->physics_ = nullptr;
    }
    std::erase(Installed(), this);
}

PhysicsWorld& PhysicsWorld::Install(World& world) {
    if (PhysicsWorld* existing = Find(world)) return *existing;
    // The hook's captured pointer is the owner; Installed and the returned reference only borrow.
    // Dropping the last copy of the hook would end the simulation.
    std::shared_ptr<PhysicsWorld> owned(new PhysicsWorld(world));
    world.hooks().physicsStep.push_back([owned](float seconds) { owned->Step(seconds); });
    return *owned;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (PhysicsWorld* p : Installed()) {
        if (&p->world_ == &world) return p;
    }
    return nullptr;
}

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(dynamics_->getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& g) { dynamics_->setGravity(ToBt(g)); }

int PhysicsWorld::objectCount() const { return dynamics_->getNumCollisionObjects(); }

// One bit per layer: 3 gives 8, and -1 falls back to layer 0 and gives 1.
int PhysicsWorld::GroupOf(int layer) const { return static_cast<int>(1u << UsableLayer(layer)); }

int PhysicsWorld::MaskOf(int layer) const { return static_cast<int>(collides_[UsableLayer(layer)]); }

int PhysicsWorld::UsableLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

void PhysicsWorld::WarnIfNoLayer(const GameObject& go) {
    if (UsableLayer(go.layer()) != go.layer()) {
        Log::Warning("PHYSICS: '" + go.name + "' is on layer " + std::to_string(go.layer()) +
                     ", outside 0-31; it collides as layer 0");
    }
}

// ---- joining and leaving

void PhysicsWorld::Register(Collider& c) {
    if (c.physics_) return;
    c.physics_ = this;
    c.index_ = colliders_.size();
    c.placed_ = false;
    colliders_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.physics_ != this) return;
    Detach(c);
    c.shape_.reset();
    // Swap with the last entry and pop: constant time, but list order is lost. The moved
    // collider's index_ has to follow; if c is itself last, nothing moves.
    colliders_[c.index_] = colliders_.back();
    colliders_[c.index_]->index_ = c.index_;
    colliders_.pop_back();
    c.physics_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& rb) {
    if (rb.physics_) return;
    rb.physics_ = this;
    rb.index_ = bodies_.size();
    rb.rebuild_ = true;
    bodies_.push_back(&rb);
    // Makes the next Sync look up the owner again even for colliders that have not moved, since
    // this body may now be their nearest.
    structureChanged_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (rb.physics_ != this) return;
    // Left unplaced, these colliders find another body or become static at the next Sync.
    for (Collider* c : colliders_) {
        if (c->body_ == &rb) Detach(*c);
    }
    RemoveBody(rb);
    bodies_[rb.index_] = bodies_.back();
    bodies_[rb.index_]->index_ = rb.index_;
    bodies_.pop_back();
    rb.physics_ = nullptr;
    structureChanged_ = true;
}

Rigidbody* PhysicsWorld::BodyFor(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        // The nearest Rigidbody upward decides, starting at the collider's own object. If it is
        // not registered here the answer is null, and higher bodies are not tried.
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>()) return rb->physics_ == this ? rb : nullptr;
    }
    return nullptr;
}

// Takes the collider out of the simulation but keeps its shape, so Attach can reuse it under
// another body.
void PhysicsWorld::Detach(Collider& c) {
    if (c.object_) {
        dynamics_->removeCollisionObject(c.object_.get());
        c.object_.reset();
    }
    if (c.inBodyShape_) {
        // The body holds the shape: it goes now and is rebuilt without it.
        RemoveBody(*c.body_);
        std::erase(c.body_->parts_, &c);
        c.inBodyShape_ = false;
    }
    c.body_ = nullptr;
    c.placed_ = false;
}

// A solid collider under a body becomes part of that body's shape, a trigger under a body gets its
// own kinematic object, and a collider without a body gets a static object.
void PhysicsWorld::Attach(Collider& c, Rigidbody* rb) {
    const int layer = c.gameObject().layer();
    WarnIfNoLayer(c.gameObject());
    if (!c.shape_) {
        c.builtScale_ = AbsScale(c.transform());
        c.builtLayer_ = layer;
        c.builtTrigger_ = c.isTrigger;
        c.shape_ = c.CreateShape(c.builtScale_);
        if (c.shape_) c.shape_->setUserPointer(&c);
    }
    c.body_ = rb;
    c.placed_ = true;
    // placed_ is already set, so a collider without a shape is not tried again until a watched
    // value changes.
    if (!c.shape_) return;
    if (rb && !c.isTrigger) {
        // Marks the body for rebuilding, which SyncBody does later in the same Sync with the
        // longer part list.
        RemoveBody(*rb);
        rb->parts_.push_back(&c);
        c.inBodyShape_ = true;
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    int flags = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (rb) {
        // Follows a body: moves every step, so it never sleeps.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Static volumes sleep, so two of them are never tested against each other.
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(object->getCollisionFlags() | flags);
    object->setFriction(c.friction);
    object->setUserIndex(GroupOf(layer));
    c.object_ = std::move(object);
    Place(c);
    dynamics_->addCollisionObject(c.object_.get(), GroupOf(layer), MaskOf(layer));
}

void PhysicsWorld::Place(Collider& c) {
    const Transform& t = c.transform();
    const btTransform pose = ToBt(t.TransformPoint(c.LocalCenter()), t.rotation());
    c.object_->setWorldTransform(pose);
    c.object_->setInterpolationWorldTransform(pose);
    // The handle is null until the object is added, when Bullet computes the first bounds itself.
    // Later moves need this refresh, as sleeping objects are not updated by the step.
    if (c.object_->getBroadphaseHandle()) dynamics_->updateSingleAabb(c.object_.get());
}

// Drops the Bullet body and leaves the component due for a rebuild. A dynamic body's velocities
// are saved to carry across; a kinematic one leaves the earlier saved values alone.
void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    rb.rebuild_ = true;
    if (!rb.body_) return;
    if (!rb.builtKinematic_) {
        rb.heldVelocity_ = ToGlm(rb.body_->getLinearVelocity());
        rb.heldAngularVelocity_ = ToGlm(rb.body_->getAngularVelocity());
    }
    dynamics_->removeRigidBody(rb.body_.get());
    rb.body_.reset();
    rb.compound_.reset();
}

// ---- catching up with the scene

void PhysicsWorld::Sync() {
    // Colliders come first: attaching and detaching them marks bodies for rebuilding, and the
    // second loop then builds each with its full part list.
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    structureChanged_ = false;
}

void PhysicsWorld::SyncCollider(Collider& c) {
    const Transform& t = c.transform();
    const uint64_t stamp = t.changeStamp();
    const bool moved = stamp != c.stamp_;
    c.stamp_ = stamp;
    // Something baked into the shape or its Bullet filter has changed. Detach comes before the
    // reset because a Bullet object may still point at the shape.
    if (c.placed_ && (c.ShapeOutdated() || c.isTrigger != c.builtTrigger_ || c.gameObject().layer() != c.builtLayer_ ||
                      (moved && AbsScale(t) != c.builtScale_))) {
        Detach(c);
        c.shape_.reset();
    }
    if (!c.placed_ || ((moved || structureChanged_) && BodyFor(c) != c.body_)) {
        Rigidbody* body = BodyFor(c);
        Detach(c);
        Attach(c, body);
        return;
    }
    if (!moved) return;
    // A collider on the body's own object needs neither branch, since SyncBody moves it with the
    // body.
    if (c.object_) {
        Place(c);
    } else if (c.inBodyShape_ && &c.gameObject() != &c.body_->gameObject()) {
        // A part on a child object: the body is rebuilt if the part moved within it.
        const Transform& bt = c.body_->transform();
        const glm::quat inverse = glm::conjugate(bt.rotation());
        const glm::vec3 offset = inverse * (t.TransformPoint(c.LocalCenter()) - bt.position());
        const glm::quat rotation = inverse * t.rotation();
        // WriteBack moves child parts along with their body, so rounding differences are
        // tolerated; an exact test could rebuild the body whenever it moves. The abs treats q and
        // -q as the same rotation.
        if (glm::any(glm::greaterThan(glm::abs(offset - c.bodyOffset_), glm::vec3(1e-5f))) ||
            std::abs(glm::dot(rotation, c.bodyRotation_)) < 1.0f - 1e-6f) {
            RemoveBody(*c.body_);
        }
    }
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
    GameObject& go = rb.gameObject();
    if (!go.activeInHierarchy()) {
        RemoveBody(rb);
        return;
    }
    Transform& t = rb.transform();
    const uint64_t stamp = t.changeStamp();
    const bool moved = stamp != rb.stamp_;
    // Layer and kinematic state are settled when the body is built and added; mass, gravity, drag
    // and freezes change in place through ApplySettings.
    if (go.layer() != rb.builtLayer_ || rb.isKinematic != rb.builtKinematic_) rb.rebuild_ = true;
    if (rb.rebuild_ || !rb.body_) {
        BuildBody(rb);
        return;
    }
    // WriteBack stores the stamp after its own writes, so a different one means the transform was
    // moved from elsewhere. The body jumps there and keeps its velocity.
    if (moved) {
        rb.stamp_ = stamp;
        rb.pose_ = t.position();
        rb.poseRotation_ = t.rotation();
        // Bullet's pose is that of the centre of mass: position (5, 0, 0), no rotation and centre
        // (0, 1, 0) give (5, 1, 0). WriteBack undoes this.
        const btTransform pose = ToBt(rb.pose_ + rb.poseRotation_ * rb.centerOfMass_, rb.poseRotation_);
        rb.body_->setWorldTransform(pose);
        rb.body_->setInterpolationWorldTransform(pose);
        dynamics_->updateSingleAabb(rb.body_.get());
    }
    ApplySettings(rb);
}

void PhysicsWorld::BuildBody(Rigidbody& rb) {
    RemoveBody(rb);
    Transform& t = rb.transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    const glm::quat inverse = glm::conjugate(rotation);
    const int layer = rb.gameObject().layer();
    WarnIfNoLayer(rb.gameObject());

    // The body's frame sits at the volume-weighted centre of its parts.
    glm::vec3 center(0.0f);
    float total = 0.0f;
    // Part layers are gathered for queries only; collision filtering uses the body's own layer.
    int layers = GroupOf(layer);
    for (Collider* c : rb.parts_) {
        const Transform& ct = c->transform();
        c->bodyOffset_ = inverse * (ct.TransformPoint(c->LocalCenter()) - position);
        c->bodyRotation_ = inverse * ct.rotation();
        const float w = ShapeVolume(*c->shape_);
        // Volume 1 at x = 0 and volume 3 at x = 4 give (0 + 12) / 4 = 3, so the parts end up at -3
        // and +1 in the body's frame.
        center += c->bodyOffset_ * w;
        total += w;
        layers |= GroupOf(c->builtLayer_);
    }
    if (total > 0.0f) center /= total;
    rb.centerOfMass_ = center;

    btCollisionShape* shape = emptyShape_.get();
    // A lone part sits at the centre, so unless it is turned its shape serves directly, without a
    // compound around it.
    if (rb.parts_.size() == 1 && NearlyIdentity(rb.parts_[0]->bodyRotation_)) {
        shape = rb.parts_[0]->shape_.get();
    } else if (!rb.parts_.empty()) {
        rb.compound_ = std::make_unique<btCompoundShape>(false, static_cast<int>(rb.parts_.size()));
        for (Collider* c : rb.parts_) {
            rb.compound_->addChildShape(ToBt(c->bodyOffset_ - center, c->bodyRotation_), c->shape_.get());
        }
        shape = rb.compound_.get();
    }

    const bool kinematic = rb.isKinematic;
    const float mass = kinematic ? 0.0f : std::max(rb.mass, kMinMass);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (!kinematic) {
        // An empty shape has no extent to derive inertia from, so each axis gets a tenth of the
        // mass: 2 gives 0.2.
        if (shape == emptyShape_.get()) {
            inertia = btVector3(1.0f, 1.0f, 1.0f) * (mass * 0.1f);
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = ToBt(position + rotation * center, rotation);
    // A compound body grips as its least grippy part.
    info.m_friction = 0.5f;
    for (size_t i = 0; i < rb.parts_.size(); ++i) {
        info.m_friction = i == 0 ? rb.parts_[i]->friction : std::min(info.m_friction, rb.parts_[i]->friction);
    }
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.body_->setUserIndex(layers);
    if (kinematic) rb.body_->setCollisionFlags(rb.body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bodies never sleep: a velocity set by a behaviour must act at the next step.
    rb.body_->setActivationState(DISABLE_DEACTIVATION);
    rb.builtLayer_ = layer;
    rb.builtKinematic_ = kinematic;
    rb.builtMass_ = mass;
    rb.builtGravity_ = !rb.useGravity;  // forces ApplySettings to set it
    rb.builtDrag_ = -1.0f;
    rb.builtAngularDrag_ = -1.0f;
    rb.builtFreeze_ = ~0u;
    dynamics_->addRigidBody(rb.body_.get(), GroupOf(layer), MaskOf(layer));
    // Has to follow addRigidBody, which gives the body the world's gravity, and come before the
    // velocities, which need the freeze factors.
    ApplySettings(rb);
    if (!kinematic) {
        rb.body_->setLinearVelocity(ToBt(rb.heldVelocity_) * rb.body_->getLinearFactor());
        rb.body_->setAngularVelocity(ToBt(rb.heldAngularVelocity_) * rb.body_->getAngularFactor());
    }
    rb.pose_ = position;
    rb.poseRotation_ = rotation;
    rb.stamp_ = t.changeStamp();
    rb.rebuild_ = false;
}

void PhysicsWorld::ApplySettings(Rigidbody& rb) {
    btRigidBody& body = *rb.body_;
    if (!rb.builtKinematic_ && std::max(rb.mass, kMinMass) != rb.builtMass_) {
        rb.builtMass_ = std::max(rb.mass, kMinMass);
        btVector3 inertia(1.0f, 1.0f, 1.0f);
        if (body.getCollisionShape() == emptyShape_.get()) {
            inertia *= rb.builtMass_ * 0.1f;
        } else {
            body.getCollisionShape()->calculateLocalInertia(rb.builtMass_, inertia);
        }
        body.setMassProps(rb.builtMass_, inertia);
        body.updateInertiaTensor();
    }
    if (rb.useGravity != rb.builtGravity_) {
        rb.builtGravity_ = rb.useGravity;
        // The flag decides whether later SetGravity calls reach the body; it does not alter the
        // gravity already set, so that is written too.
        if (rb.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(dynamics_->getGravity());
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }
    if (rb.drag != rb.builtDrag_ || rb.angularDrag != rb.builtAngularDrag_) {
        rb.builtDrag_ = rb.drag;
        rb.builtAngularDrag_ = rb.angularDrag;
        const float step = world_.time().fixedDeltaTime;
        body.setDamping(Damping(rb.drag, step), Damping(rb.angularDrag, step));
    }
    const unsigned freeze = FreezeBits(rb);
    if (freeze != rb.builtFreeze_) {
        rb.builtFreeze_ = freeze;
        body.setLinearFactor(btVector3(rb.freezePositionX ? 0.0f : 1.0f, rb.freezePositionY ? 0.0f : 1.0f,
                                       rb.freezePositionZ ? 0.0f : 1.0f));
        body.setAngularFactor(btVector3(rb.freezeRotationX ? 0.0f : 1.0f, rb.freezeRotationY ? 0.0f : 1.0f,
                                        rb.freezeRotationZ ? 0.0f : 1.0f));
        // A factor of 0 stops forces and impulses on an axis but not the speed already there, so
        // that is cleared here.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
}

// ---- the step

void PhysicsWorld::Step(float seconds) {
    Sync();
    for (Rigidbody* rb : bodies_) {
        // Taken before contacts are solved, so it holds the speed each body had going in.
        if (rb->body_) rb->stepVelocity_ = ToGlm(rb->body_->getLinearVelocity());
    }
    // With zero substeps Bullet advances by exactly the time given instead of splitting it into
    // its own fixed steps.
    dynamics_->stepSimulation(seconds, 0);
    // Poses are written before contacts are handled, so callbacks find the transforms already
    // moved.
    WriteBack();
    contacts_->Update(*dispatcher_);
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_ || rb->builtKinematic_) continue;
        const btTransform& pose = rb->body_->getWorldTransform();
        const glm::quat rotation = ToGlm(pose.getRotation());
        const glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * rb->centerOfMass_;
        // A body at rest is not written, which leaves its transform's change stamp alone.
        if (position != rb->pose_ || rotation != rb->poseRotation_) {
            rb->transform().SetPositionAndRotation(position, rotation);
            rb->pose_ = position;
            rb->poseRotation_ = rotation;
        }
        // Read after the write, so the next SyncBody does not take it for an outside move.
        rb->stamp_ = rb->transform().changeStamp();
    }
}

// ---- queries

namespace {
// Overlap answers hold colliders whose volumes come within kTouch of the probe.
constexpr float kTouch = 1e-4f;
// Also turns an infinite distance into a finite end point for the ray.
constexpr float kMaxRayDistance = 1e5f;

// Each object's user index holds the layer bits of the colliders it carries.
bool ObjectWanted(const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggers triggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // A coarse test: a body with parts on layers 0 and 3 has index 9, so mask 8 lets it through,
    // and ColliderWanted later rejects the layer 0 part.
    if ((static_cast<uint32_t>(object->getUserIndex()) & mask) == 0) return false;
    return triggers == QueryTriggers::Collide || object->hasContactResponse();
}

bool ColliderWanted(const Collider& c, uint32_t mask, QueryTriggers triggers) {
    if (c.isTrigger && triggers == QueryTriggers::Ignore) return false;
    return ((1u << PhysicsWorld::UsableLayer(c.gameObject().layer())) & mask) != 0;
}

// Turns contacts with the probe into colliders. A results list gathers them all; an any flag
// records that one exists and skips the remaining objects.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const btCollisionObject& probe, uint32_t mask, QueryTriggers triggers,
                    std::vector<Collider*>* results, bool* any)
        : probe_(probe), mask_(mask), triggers_(triggers), results_(results), any_(any) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (any_ && *any_) return false;
        return ObjectWanted(proxy, mask_, triggers_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can report points while the volumes are still slightly apart; those do not count.
        if (cp.getDistance() > kTouch) return 0.0f;
        const bool firstIsProbe = w0->getCollisionObject() == &probe_;
        const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
        const int index = firstIsProbe ? index1 : index0;
        Collider* c = ColliderOfShape(other->getCollisionShape(), index);
        if (!c) c = ColliderOfObject(other->getCollisionObject(), index);
        if (!c || !ColliderWanted(*c, mask_, triggers_)) return 0.0f;
        if (any_) *any_ = true;
        // One pair of volumes can give several contact points; the search lists each collider
        // once.
        if (results_ && std::find(results_->begin(), results_->end(), c) == results_->end()) results_->push_back(c);
        return 0.0f;
    }

private:
    const btCollisionObject& probe_;
    uint32_t mask_;
    QueryTriggers triggers_;
    std::vector<Collider*>* results_;
    bool* any_;
};

// Keeps the nearest accepted hit. Bullet limits further candidates by m_closestHitFraction, so a
// rejected hit returns it unchanged and colliders behind stay reachable.
class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(uint32_t mask, QueryTriggers triggers) : mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ObjectWanted(proxy, mask_, triggers_); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderOfObject(r.m_collisionObject, child);
        // A ray that starts inside a volume does not hit it.
        if (!c || r.m_hitFraction <= 0.0f || !ColliderWanted(*c, mask_, triggers_)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    Collider* collider = nullptr;
    btVector3 normal{0.0f, 0.0f, 0.0f};

private:
    uint32_t mask_;
    QueryTriggers triggers_;
};
}  // namespace

// Callers pass either results or any, never both. The single probe_ is reused, so one query must
// finish before the next begins.
void PhysicsWorld::Overlap(const btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                           QueryTriggers triggers, std::vector<Collider*>* results, bool* any) {
    Sync();
    probe_->setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe_->setWorldTransform(pose);
    OverlapCallback callback(*probe_, mask, triggers, results, any);
    dynamics_->contactTest(probe_.get(), callback);
    // The shape lives on the caller's stack, so the probe must not keep it.
    probe_->setCollisionShape(nullptr);
}

void PhysicsWorld::OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                      std::vector<Collider*>& results, uint32_t mask, QueryTriggers triggers) {
    results.clear();
    const btBoxShape box = BoxProbe(halfExtents);
    Overlap(box, ToBt(center, rotation), mask, triggers, &results, nullptr);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, uint32_t mask, QueryTriggers triggers) {
    std::vector<Collider*> results;
    OverlapBoxNonAlloc(center, halfExtents, rotation, results, mask, triggers);
    return results;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t mask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> results;
    btSphereShape sphere(std::abs(radius));
    Overlap(sphere, ToBt(center, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), mask, triggers, &results, nullptr);
    return results;
}

bool PhysicsWorld::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                            uint32_t mask, QueryTriggers triggers) {
    bool any = false;
    const btBoxShape box = BoxProbe(halfExtents);
    Overlap(box, ToBt(center, rotation), mask, triggers, nullptr, &any);
    return any;
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, uint32_t mask, QueryTriggers triggers) {
    bool any = false;
    btSphereShape sphere(std::abs(radius));
    Overlap(sphere, ToBt(center, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), mask, triggers, nullptr, &any);
    return any;
}

bool PhysicsWorld::CheckCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius, uint32_t mask,
                                QueryTriggers triggers) {
    const glm::vec3 axis = p1 - p0;
    const float length = glm::length(axis);
    // Nearly equal ends leave no usable direction, and dividing by their distance could fail; the
    // capsule is then a sphere.
    if (length < 1e-6f) return CheckSphere(p0, radius, mask, triggers);
    bool any = false;
    // Bullet's capsule runs along y and its height leaves out the caps: ends 2 apart with radius
    // 0.5 give height 2, 3 overall.
    btCapsuleShape capsule(std::abs(radius), length);
    const glm::quat rotation = FromUp(axis / length);
    Overlap(capsule, ToBt((p0 + p1) * 0.5f, rotation), mask, triggers, nullptr, &any);
    return any;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, uint32_t mask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // Written as negations so that NaN is rejected too.
    if (!(length > 1e-9f) || !(maxDistance > 0.0f)) return std::nullopt;
    Sync();
    const float reach = std::min(maxDistance, kMaxRayDistance);
    const glm::vec3 to = origin + direction / length * reach;
    RayCallback callback(mask, triggers);
    dynamics_->rayTest(ToBt(origin), ToBt(to), callback);
    if (!callback.collider) return std::nullopt;
    RaycastHit hit;
    hit.collider = callback.collider;
    // The fraction is of the ray actually cast: 0.2 of a reach of 50 is 10, whatever the length of
    // direction.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + direction / length * hit.distance;
    hit.normal = glm::normalize(ToGlm(callback.normal));
    return hit;
}

}  // namespace engine
