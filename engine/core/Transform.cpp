/*
 * Keeps an object's place in the hierarchy and works out world values on demand. Only local
 * position, rotation and scale are authoritative; the world matrix and its inverse are separate
 * caches, each valid while its stamp equals changeStamp_. Every change to a local value or parent
 * must end in Touch, which makes the whole subtree stale, and readers call Refresh or
 * RefreshInverse first. World setters convert through the parent and store local values.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Schema.h"
#include "engine/core/World.h"

namespace engine {

ALLEY_TYPE(Transform)
void Transform::Describe(Schema<Transform>&) {}

// Descendants are bumped too because their world values build on this one. That is why a matching
// stamp proves the ancestors unchanged as well, without walking up.
void Transform::Touch() {
    ++changeStamp_;
    for (Transform* c : children_) c->Touch();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const glm::quat& r) {
    // Kept at unit length because RefreshInverse uses the conjugate as the inverse, which holds
    // only for unit quaternions.
    localRotation_ = glm::normalize(r);
    Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
}
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

void Transform::Refresh() const {
    if (worldStamp_ == changeStamp_) return;
    // Translation * rotation * scale, built directly (the same values as multiplying them out).
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                          glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (parent_) {
        parent_->Refresh();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied per axis, ignoring rotation, so it is exact only when rotated levels do not
        // mix uneven scales.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldStamp_ = changeStamp_;
}

// Composed from each level's exact inverse rather than inverting the world matrix.
void Transform::RefreshInverse() const {
    if (inverseStamp_ == changeStamp_) return;
    // Undoes the local steps in reverse order: with position 5 and scale 2, parent-space 11
    // becomes (11 - 5) / 2 = 3. Needs every scale component nonzero.
    const glm::mat4 local = glm::scale(glm::mat4(1.0f), 1.0f / localScale_) *
                            glm::mat4_cast(glm::conjugate(localRotation_)) *
                            glm::translate(glm::mat4(1.0f), -localPosition_);
    if (parent_) {
        parent_->RefreshInverse();
        inverse_ = local * parent_->inverse_;
    } else {
        inverse_ = local;
    }
    inverseStamp_ = changeStamp_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    Refresh();
    return world_;
}
glm::mat4 Transform::worldToLocalMatrix() const {
    RefreshInverse();
    return inverse_;
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    Refresh();
    return glm::vec3(world_[3]);
}
glm::quat Transform::rotation() const {
    Refresh();
    return worldRotation_;
}
glm::vec3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const glm::quat& r) {
    // Chosen so that the parent's rotation times the local one gives r.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}
glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    Refresh();
    return glm::vec3(world_ * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    RefreshInverse();
    return glm::vec3(inverse_ * glm::vec4(p, 1.0f));
}
// Uses rotation only, so position and scale do not affect a direction.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& up) { LookAlong(worldPoint - position(), up); }
void Transform::LookAlong(const glm::vec3& worldDirection, const glm::vec3& up) {
    // A length under about 1e-6 gives no usable direction, so the rotation stays as it was.
    if (glm::dot(worldDirection, worldDirection) < 1e-12f) return;
    SetRotation(LookRotation(worldDirection, up));
}
// Multiplying on the right turns about the object's own axes.
void Transform::Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees)); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read before relinking, while they still describe the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // World x 10 under a parent at 4 with scale 2 becomes local 3. The fields are written
        // directly, so one Touch below covers all three.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot;
        localScale_ = parent_ ? worldScale / parent_->lossyScale() : worldScale;
    }
    Touch();
    gameObject().world().RefreshActive(gameObject());
}

Transform* Transform::Find(std::string_view childName) const {
    // Direct children only; the first match in sibling order wins.
    for (Transform* c : children_) {
        if (c->gameObject().name == childName) return c;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as its own child.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    // A root gives 0, the same as a first child.
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    // Sibling order affects no world value, so no Touch is needed.
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
}

}  // namespace engine
