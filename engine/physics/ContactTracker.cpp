/*
 * Turns the contact manifolds Bullet holds after a step into enter and exit callbacks. Collect
 * fills current_ with one sorted entry per touching pair, Update compares it with the previous
 * step's list to find the changes, and Deliver reports each change to the listeners on both sides.
 * The comparison works only while both lists are in the order given by Before. Colliders are held
 * by Ref between steps, so one destroyed in the meantime reads as null.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderLookup.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
// The slot fills the high half and the generation the low: slot 3, generation 2 gives 0x300000002.
// A slot reused with a new generation is a different key, and the order of callbacks does not hang
// on memory addresses.
uint64_t KeyOf(const Collider& c) { return (uint64_t{c.handleSlot()} << 32) | c.handleGeneration(); }

// Solid sorts before trigger for the same two colliders, and the two count as separate entries. A
// touching pair that turns from solid to trigger therefore gets a collision exit, then a trigger
// enter.
bool Before(uint64_t a0, uint64_t b0, bool t0, uint64_t a1, uint64_t b1, bool t1) {
    if (a0 != a1) return a0 < a1;
    if (b0 != b1) return b0 < b1;
    return t0 < t1;
}

// Calls fn on every component of the collider's object and of its body's object that
// may hear about contacts: live objects, enabled behaviours.
template <class Fn>
void ForEachListener(Collider& self, Rigidbody* body, Fn&& fn) {
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    // The body's object is added only when it is not the collider's own, or its components would
    // be told twice.
    if (body && &body->gameObject() != targets[0]) targets[1] = &body->gameObject();
    for (GameObject* target : targets) {
        if (!target || target->isDestroyed() || !target->activeInHierarchy()) continue;
        // By index with the count fixed: a listener may add components.
        const auto& components = target->components();
        const size_t count = components.size();
        for (size_t i = 0; i < count && i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->isDestroyed()) continue;
            // Components that are not Behaviours have no enabled flag to test and are called
            // regardless.
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
            fn(*c);
            // A listener that deactivates the object silences the components after it.
            if (!target->activeInHierarchy()) break;
        }
    }
}

}  // namespace

// Contacts are told the velocities the bodies came in with, not the ones the solver left.
glm::vec3 ContactTracker::StepVelocity(const Rigidbody* rb) {
    // A side without a body is static and counts as still; a kinematic body counts as still too,
    // even while it moves.
    return rb && !rb->builtKinematic_ ? rb->stepVelocity_ : glm::vec3(0.0f);
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
    Collect(dispatcher);
    changes_.clear();
    size_t i = 0;
    size_t j = 0;
    // Merges two sorted lists: an entry only in previous_ is an exit, one only in current_ an
    // enter, and one in both is passed over. Pairs 1, 3 before and 2, 3 now give exit 1, then
    // enter 2.
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() ||
            (i < previous_.size() && Before(previous_[i].keyA, previous_[i].keyB, previous_[i].trigger, current_[j].keyA,
                                            current_[j].keyB, current_[j].trigger))) {
            changes_.push_back({previous_[i++], false});
        } else if (i == previous_.size() || Before(current_[j].keyA, current_[j].keyB, current_[j].trigger,
                                                   previous_[i].keyA, previous_[i].keyB, previous_[i].trigger)) {
            changes_.push_back({current_[j++], true});
        } else {
            ++i;
            ++j;
        }
    }
    // Swapped before the callbacks run, so this step's pairs are already the baseline for the next
    // one; Collect then reuses the old storage.
    previous_.swap(current_);
    // Listeners may change the world (disable, destroy, move); each change re-checks its pair.
    for (size_t k = 0; k < changes_.size(); ++k) Deliver(changes_[k]);
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& cp = manifold->getContactPoint(p);
            // A manifold can keep points whose surfaces are still apart; a gap of up to 0.01
            // counts as touching.
            if (cp.getDistance() > kContactOffset) continue;
            Collider* ca = ColliderOfObject(manifold->getBody0(), cp.m_index0);
            Collider* cb = ColliderOfObject(manifold->getBody1(), cp.m_index1);
            if (!ca || !cb || ca == cb) continue;
            Rigidbody* ra = ca->body_;
            Rigidbody* rb = cb->body_;
            // Parts of one body do not touch each other. Two static colliders both have a null
            // body, so they pass here and fail the eligibility test below.
            if (ra && ra == rb) continue;
            const bool trigger = ca->builtTrigger_ || cb->builtTrigger_;
            const bool eligible = trigger ? (ra || rb)
                                          : ((ra && !ra->builtKinematic_) || (rb && !rb->builtKinematic_));
            if (!eligible) continue;
            glm::vec3 normal = ToGlm(cp.m_normalWorldOnB);
            uint64_t ka = KeyOf(*ca);
            uint64_t kb = KeyOf(*cb);
            // The smaller key goes first, so a pair has one identity whichever way round Bullet
            // lists it. Bullet's normal points from B towards A and must turn with the swap.
            if (kb < ka) {
                std::swap(ka, kb);
                std::swap(ca, cb);
                normal = -normal;
            }
            // Only the last entry is compared, which joins points that follow one another; entries
            // of a pair that were split are joined after the sort.
            if (current_.empty() || current_.back().keyA != ka || current_.back().keyB != kb ||
                current_.back().trigger != trigger) {
                Touch t;
                t.keyA = ka;
                t.keyB = kb;
                t.trigger = trigger;
                t.a = ca;
                t.b = cb;
                current_.push_back(t);
            }
            Touch& t = current_.back();
            if (t.contactCount < Collision::kMaxContacts) {
                ContactPoint& c = t.contacts[t.contactCount++];
                c.point = (ToGlm(cp.getPositionWorldOnA()) + ToGlm(cp.getPositionWorldOnB())) * 0.5f;
                c.normal = normal;
                c.separation = cp.getDistance();
            }
        }
    }
    std::sort(current_.begin(), current_.end(), [](const Touch& x, const Touch& y) {
        return Before(x.keyA, x.keyB, x.trigger, y.keyA, y.keyB, y.trigger);
    });
    // One entry per pair: points of a pair found in several manifolds are merged.
    size_t out = 0;
    for (size_t k = 0; k < current_.size(); ++k) {
        if (out > 0 && current_[out - 1].keyA == current_[k].keyA && current_[out - 1].keyB == current_[k].keyB &&
            current_[out - 1].trigger == current_[k].trigger) {
            Touch& into = current_[out - 1];
            // Entries with three and two points merge into one with four; the fifth point is
            // dropped.
            for (int c = 0; c < current_[k].contactCount && into.contactCount < Collision::kMaxContacts; ++c) {
                into.contacts[into.contactCount++] = current_[k].contacts[c];
            }
        } else {
            if (out != k) current_[out] = current_[k];
            ++out;
        }
    }
    current_.resize(out);
}

void ContactTracker::Deliver(const Change& change) {
    // Looked up at delivery, since a callback for an earlier change of this step may have
    // destroyed either collider.
    Collider* a = change.touch.a.get();
    Collider* b = change.touch.b.get();
    if (!a || !b) return;
    if (change.touch.trigger) {
        ForEachListener(*a, a->body_, [&](Component& c) {
            // Looked up again for each listener, as the one before may have destroyed the other
            // collider.
            if (Collider* other = change.touch.b.get()) change.enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
        });
        ForEachListener(*b, b->body_, [&](Component& c) {
            if (Collider* other = change.touch.a.get()) change.enter ? c.OnTriggerEnter(*other) : c.OnTriggerExit(*other);
        });
        return;
    }
    // Stored normals point from b towards a, so a gets them unchanged and b gets them reversed. If
    // a moves at 3 along x and b is static, a is told a relative velocity of -3 and b is told 3.
    auto describe = [&](Collider& other, Rigidbody* otherBody, Rigidbody* selfBody, float normalSign) {
        Collision col;
        col.collider = &other;
        col.rigidbody = otherBody;
        col.gameObject = otherBody ? &otherBody->gameObject() : &other.gameObject();
        col.transform = &col.gameObject->transform();
        col.relativeVelocity = StepVelocity(otherBody) - StepVelocity(selfBody);
        if (change.enter) {
            col.contactCount = change.touch.contactCount;
            for (int k = 0; k < col.contactCount; ++k) {
                col.contacts[k] = change.touch.contacts[k];
                col.contacts[k].normal *= normalSign;
            }
        }
        return col;
    };
    Rigidbody* ra = a->body_;
    Rigidbody* rb = b->body_;
    // Both reports are made before any listener runs, so what a's listeners do to the bodies
    // cannot alter what b's are told.
    const Collision forA = describe(*b, rb, ra, 1.0f);
    const Collision forB = describe(*a, ra, rb, -1.0f);
    ForEachListener(*a, ra, [&](Component& c) { change.enter ? c.OnCollisionEnter(forA) : c.OnCollisionExit(forA); });
    ForEachListener(*b, rb, [&](Component& c) { change.enter ? c.OnCollisionEnter(forB) : c.OnCollisionExit(forB); });
}

}  // namespace engine
